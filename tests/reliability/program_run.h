// Starting a built program for the fault tests: no shell, its own current directory and environment, a watchdog.
#pragma once

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

namespace reliability {

struct Finished {
    int status = -1;           // the exit status; -1 when it was killed or died of a signal
    bool hung = false;         // still running when the watchdog ran out: killed
    std::string error_output;  // what it wrote to standard error
    long peak_rss_kib = 0;     // its largest resident size
};

// A program started and not yet waited for.
struct Started {
    int pid = -1;
    std::filesystem::path error_file;
};

// Starts `arguments` (the program first, by path) in `folder`, with the
// variables in `unset` removed from its environment; pid -1 when it could not.
Started start_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                      const std::vector<std::string>& unset = {});
// Waits at most `watchdog` for it to end, then kills it.
Finished wait_for(const Started& started, std::chrono::milliseconds watchdog);

// Runs `arguments` (the program first, by path) in `folder`, with the
// variables in `unset` removed from its environment, and waits at most
// `watchdog` for it to end.
Finished run_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     std::chrono::milliseconds watchdog = std::chrono::seconds(60),
                     const std::vector<std::string>& unset = {});

}  // namespace reliability
