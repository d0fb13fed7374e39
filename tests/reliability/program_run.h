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

// Runs `arguments` (the program first, by path) in `folder`, with the
// variables in `unset` removed from its environment, and waits at most
// `watchdog` for it to end.
Finished run_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     std::chrono::milliseconds watchdog = std::chrono::seconds(60),
                     const std::vector<std::string>& unset = {});

}  // namespace reliability
