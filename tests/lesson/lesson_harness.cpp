// Whole-lesson runs for the tests: scripts, the lesson in this process and as a program.
#include "tests/lesson/lesson_harness.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"
#include "platform/screen.h"

namespace lesson_test {
namespace {

namespace fs = std::filesystem;
using platform::headless::HeadlessBackend;

// The headless backend, watched: every event is kept with the palette in
// force and the number of keys used when it happened.
class WatchedBackend final : public platform::Backend {
public:
    // keys_ is declared before inner_, so the count is taken before the vector is moved away; in
    // the other order it would read a vector already moved from.
    WatchedBackend(std::vector<int> keys, LessonRun& run) : keys_(keys.size()), inner_(std::move(keys)), run_(run) {}

    void present(platform::Screen& screen) override { inner_.present(screen); }
    void delay(int ms, platform::Screen& screen) override { inner_.delay(ms, screen); }
    int get_key(platform::Screen& screen) override { return inner_.get_key(screen); }
    void play_wav(const fs::path& file, platform::Screen& screen) override { inner_.play_wav(file, screen); }
    std::int64_t now_ms() const override { return inner_.now_ms(); }
    void record(std::string_view event) override {
        // Keys used so far: with 5 scripted and 3 left this stores 2. Each event adds one entry to
        // keys_used, events, times_ms and default_palette, so one index describes the same event
        // in all four.
        run_.keys_used.push_back(keys_ - inner_.keys_left());
        inner_.record(event);
        run_.events.emplace_back(event);
        run_.times_ms.push_back(inner_.now_ms());
        run_.default_palette.push_back(platform::screen().palette == platform::default_palette);
    }
    // The inner backend's own list of events, which run_in_process copies into run.lines;
    // run.events holds the text as it was passed to record.
    const std::vector<std::string>& lines() const { return inner_.events(); }

private:
    std::size_t keys_;
    HeadlessBackend inner_;
    LessonRun& run_;
};

std::string read_file(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    // Throwing keeps a missing script from being taken for an empty one.
    if (!in) throw std::runtime_error("cannot read " + file.string());
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

// Blanks and line ends only lay the script out and are dropped, so a space key is written as a
// dot. A # drops everything up to the line's end, dots included: "a . # go on", then "b" on the
// next line, gives "a b".
std::string load_script(std::string_view name) {
    const std::string text = read_file(fs::path(LAVOREL_SOURCE_DIR) / "tests/lesson/scripts" / name);
    std::string script;
    bool comment = false;
    for (const char c : text) {
        if (c == '\n') comment = false;
        else if (c == '#') comment = true;
        else if (comment || c == ' ' || c == '\t' || c == '\r') continue;
        else script += c == '.' ? ' ' : c;
    }
    return script;
}

// A script the parser refuses becomes an exception carrying the parser's own message, so no lesson
// runs on half a script.
std::vector<int> parse_keys(std::string_view script) {
    std::string error;
    auto keys = platform::headless::parse_key_script(script, error);
    if (!keys) throw std::invalid_argument(error);
    return *keys;
}

// Writes keys back as script text: 27, 'a', 13 becomes \ea\n. A backslash and an opening brace are
// escaped so that they stand for themselves. Other keys are written as one char, so they must fit
// in one.
std::string script_for(const std::vector<int>& keys) {
    std::string script;
    for (const int key : keys) {
        if (key == 27) script += "\\e";
        else if (key == 13) script += "\\n";
        else if (key == 8) script += "\\b";
        else if (key == '\\') script += "\\\\";
        else if (key == '{') script += "\\{";
        else script += static_cast<char>(key);
    }
    return script;
}

// The backend writes into run through a reference, so run is made first and outlives it. The
// backend in force before is put back once the lesson ends, because this one is local and the
// installed pointer would otherwise dangle.
LessonRun run_in_process(std::string_view script) {
    platform::add_default_data_folders();
    LessonRun run;
    WatchedBackend backend(parse_keys(script), run);
    platform::Backend* previous = &platform::backend();
    platform::install_backend(&backend);
    run.status = run_whole_lesson();
    platform::install_backend(previous);
    run.lines = backend.lines();
    return run;
}

ProgramRun run_headless_program(std::string_view script, const fs::path& folder,
                                const std::vector<std::string>& options) {
    const fs::path program = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel-headless";
    // The child is given this path and uses it after its chdir, while the parent opens it from its
    // own folder; folder must be absolute for both to mean the same file.
    const fs::path log = folder / "lesson.log";
    std::string keys(script);
    std::vector<std::string> arguments = {program.string(), "--keys", keys, "--log", log.string()};
    arguments.insert(arguments.end(), options.begin(), options.end());
    // These pointers lead into the strings of arguments, which must not be changed or grown from
    // here to execv. The closing null marks the end of the list for execv.
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    ProgramRun result;
    const pid_t child = fork();
    // The child leaves by _exit, so it neither flushes stdio buffers copied from the parent nor
    // runs the test program's exit handlers. Status 126 means the setup failed, 127 that the
    // program could not be started.
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    // With no child, a failed wait or a child ended by a signal, the result goes back with its
    // initial status and no log lines.
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return result;
    result.status = WEXITSTATUS(status);
    // If the program wrote no log, the stream fails to open and the loop adds nothing.
    std::ifstream in(log);
    for (std::string line; std::getline(in, line);) result.log_lines.push_back(line);
    return result;
}

std::vector<std::string> events_starting(const LessonRun& run, std::string_view prefix) {
    std::vector<std::string> found;
    for (const auto& event : run.events)
        if (event.starts_with(prefix)) found.push_back(event);
    return found;
}

// The search includes from itself, so pass the last index found plus one to get the next match.
// The index also fits the run's other per-event lists; npos means no match.
std::size_t find_event(const LessonRun& run, std::string_view event, std::size_t from) {
    for (std::size_t i = from; i < run.events.size(); ++i)
        if (run.events[i] == event) return i;
    return std::string::npos;
}

}  // namespace lesson_test
