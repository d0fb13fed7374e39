// Whole-lesson runs for the tests: scripts, the lesson in this process and as a program.
#include "tests/support/lesson_harness.h"

#include <fstream>
#include <stdexcept>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/screen.h"
#include "tests/support/child_process.h"
#include "tests/support/scripted_backend.h"

namespace lesson_test {

namespace fs = std::filesystem;

fs::path script_file(std::string_view name) { return fs::path(LAVOREL_SOURCE_DIR) / "tests/lesson/scripts" / name; }

// Decodes the file to key codes and encodes them again with script_for(), so the result can be
// passed to run_in_process(). A file that cannot be read as keys throws with the reader's reason.
std::string load_script(std::string_view name) {
    const auto keys = platform::headless::read_key_file(script_file(name).string());
    if (!keys) throw std::invalid_argument(keys.reason());
    return script_for(*keys);
}

std::vector<int> parse_keys(std::string_view script) {
    auto keys = platform::headless::parse_key_script(script);
    if (!keys) throw std::invalid_argument(keys.reason());
    return *keys;
}

std::string whole_lesson_keys() {
    std::string keys;
    // The doubled backslash puts the two characters \n into the script, its spelling of Enter, so
    // each round is three keys and the whole 1200.
    for (int i = 0; i < 400; ++i) keys += "a1\\n";
    return keys;
}

// The reverse of parse_keys(): Escape, Enter and Backspace get their escapes, and a backslash or
// an opening brace is escaped to stand for itself. The keys 27, 'a', 13 become \ea\n.
std::string script_for(const std::vector<int>& keys) {
    std::string script;
    for (const int key : keys) {
        if (key == 27)
            script += "\\e";
        else if (key == 13)
            script += "\\n";
        else if (key == 8)
            script += "\\b";
        else if (key == '\\')
            script += "\\\\";
        else if (key == '{')
            script += "\\{";
        else
            script += static_cast<char>(key);
    }
    return script;
}

// Runs the lesson against a scripted backend. The handler adds one entry to each of four lists at
// every event, so the same index in events, keys_used, times_ms and default_palette means the same
// moment.
LessonRun run_in_process(std::string_view script) {
    platform::add_default_data_folders();
    LessonRun run;
    // Keys, clock and log as lavorel-headless keeps them; every event is kept with the
    // palette in force and the number of keys used when it happened.
    test_support::ScriptedBackend backend(script);
    backend.sounds_take_time = true;
    // Counted before the run, because the backend's list shrinks as keys are used: with 5 at the
    // start and 3 left, 2 were used.
    const std::size_t keys = backend.keys.size();
    backend.on_event = [&](std::string_view event, const platform::Screen& screen) {
        run.keys_used.push_back(keys - backend.keys.size());
        run.events.emplace_back(event);
        run.times_ms.push_back(backend.now_ms());
        run.default_palette.push_back(screen.palette == platform::default_palette);
    };
    {
        // `installed` lasts only for this block, so it is gone before the log is read and before
        // `backend` itself ends.
        const test_support::InstalledBackend installed(backend);
        run.status = run_whole_lesson();
    }
    run.lines = backend.events();
    return run;
}

namespace {

// Both ways of giving keys come through here. The program runs with `folder` as its current folder
// and writes lesson.log there, so runs that share a folder share that log.
ProgramRun run_headless(std::vector<std::string> keys, const fs::path& folder,
                        const std::vector<std::string>& options) {
    const fs::path program = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel-headless";
    const fs::path log = folder / "lesson.log";
    std::vector<std::string> arguments = {program.string()};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    arguments.insert(arguments.end(), {"--log", log.string()});
    arguments.insert(arguments.end(), options.begin(), options.end());
    ProgramRun result;
    result.status = test_support::run_child(arguments, test_support::ChildOptions().in(folder)).status;
    // A negative status means that the program was killed or died of a signal; its log is then
    // left unread. Any ordinary exit status, zero or not, still brings the log lines back.
    if (result.status < 0) return result;
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) result.log_lines.push_back(line);
    return result;
}

}  // namespace

ProgramRun run_headless_program(std::string_view script, const fs::path& folder,
                                const std::vector<std::string>& options) {
    return run_headless({"--keys", std::string(script)}, folder, options);
}

ProgramRun run_headless_script(std::string_view name, const fs::path& folder, const std::vector<std::string>& options) {
    return run_headless({"--keys-file", script_file(name).string()}, folder, options);
}

std::vector<std::string> events_starting(const LessonRun& run, std::string_view prefix) {
    std::vector<std::string> found;
    for (const auto& event : run.events)
        if (event.starts_with(prefix)) found.push_back(event);
    return found;
}

// Matches the whole event, not a prefix, and looks at `from` itself too, so a search for the next
// one starts at the last result plus 1. The index also fits the run's other per-event lists; npos
// means none was found.
std::size_t find_event(const LessonRun& run, std::string_view event, std::size_t from) {
    for (std::size_t i = from; i < run.events.size(); ++i)
        if (run.events[i] == event) return i;
    return std::string::npos;
}

}  // namespace lesson_test
