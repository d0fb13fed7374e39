// Whole-lesson runs for the tests: commented key scripts, the lesson run in this process
// and as lavorel-headless, and what each run showed.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace lesson_test {

// A script of tests/lesson/scripts/ (its file, and its keys read as
// --keys-file reads them, written out as --keys takes them).
std::filesystem::path script_file(std::string_view name);
std::string load_script(std::string_view name);
// The key codes of a script, and a script for key codes (the inverse).
std::vector<int> parse_keys(std::string_view script);
std::string script_for(const std::vector<int>& keys);
// Enough keys for the whole lesson: 'a' answers and goes on, "a1" is a trade of 0, 'a' declines the retake.
std::string whole_lesson_keys();

// The events of a whole lesson run, without their times, and what was seen
// of the screen at each one.
struct LessonRun {
    int status = -1;
    std::vector<std::string> events;     // "scene show_griffon", "key 32", ...
    std::vector<std::int64_t> times_ms;  // the virtual time of each event
    std::vector<std::string> lines;      // the events as logged: "<ms> <event>"
    // For each event, whether the screen's palette was the standard one.
    std::vector<bool> default_palette;
    // For each event, how many script keys had been used before it.
    std::vector<std::size_t> keys_used;
};

// The whole lesson in this process on the headless backend.
LessonRun run_in_process(std::string_view script);

// lavorel-headless --keys SCRIPT --log FILE, started from `folder` (no shell
// in between); its exit status and the lines of its log.
struct ProgramRun {
    int status = -1;
    std::vector<std::string> log_lines;
};
ProgramRun run_headless_program(std::string_view script, const std::filesystem::path& folder,
                                const std::vector<std::string>& options = {});
// The same with --keys-file and a script of tests/lesson/scripts/.
ProgramRun run_headless_script(std::string_view name, const std::filesystem::path& folder,
                               const std::vector<std::string>& options = {});

// The events of `run` that begin with `prefix`, in order.
std::vector<std::string> events_starting(const LessonRun& run, std::string_view prefix);
// The index of the first event at or after `from` equal to `event`; npos if none.
std::size_t find_event(const LessonRun& run, std::string_view event, std::size_t from = 0);

}  // namespace lesson_test
