// Starting a program from a test: no shell, its own current folder, its output to files or
// dropped, variables taken out of its environment or given it, a watchdog, and its peak memory.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace test_support {

// How a program is started: ChildOptions().in(folder).errors_to(file).
struct ChildOptions {
    std::filesystem::path folder = ".";           // its current folder
    std::filesystem::path output_file;            // standard output; empty: dropped
    std::filesystem::path error_file;             // standard error; empty: dropped; may be output_file
    std::vector<std::string> unset;               // variables removed from its environment
    std::vector<std::string> set;                 // "NAME=value" put into its environment, in place of NAME's own
    bool search_path = false;                     // the program by name on the PATH, not by path
    std::optional<std::pair<uid_t, gid_t>> user;  // run as this user and group (needs root); else as the test

    ChildOptions& in(const std::filesystem::path& where) { return folder = where, *this; }
    ChildOptions& output_to(const std::filesystem::path& file) { return output_file = file, *this; }
    ChildOptions& errors_to(const std::filesystem::path& file) { return error_file = file, *this; }
    ChildOptions& without(std::vector<std::string> variables) { return unset = std::move(variables), *this; }
    ChildOptions& with(std::vector<std::string> variables) { return set = std::move(variables), *this; }
    ChildOptions& on_path() { return search_path = true, *this; }
    ChildOptions& as_user(uid_t uid, gid_t gid) { return user = std::pair{uid, gid}, *this; }
};

struct ChildResult {
    int status = -1;        // the exit status; -1 when it could not start, was killed or died of a signal
    bool hung = false;      // still running when the watchdog ran out: killed
    long peak_rss_kib = 0;  // its largest resident size
};

// A started program; killed and waited for if the test leaves it running.
class ChildProcess {
public:
    // `arguments`: the program first (by path unless options.search_path).
    ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options = {});
    ~ChildProcess();
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    bool started() const { return pid_ > 0; }
    int pid() const { return pid_; }
    // Waits at most `watchdog` for it to end, then kills it.
    ChildResult wait(std::chrono::milliseconds watchdog = std::chrono::seconds(120));
    // Whether it has ended within `limit`; its result then, as wait() gives it.
    bool ended_within(std::chrono::milliseconds limit, ChildResult& result);

private:
    int pid_ = -1;
};

// The same, for a caller that keeps the process id itself: starts the program
// (its id, or -1 when it could not), and waits for it (at most `watchdog`,
// then kills it).
int start_child(const std::vector<std::string>& arguments, const ChildOptions& options = {});
ChildResult wait_child(int pid, std::chrono::milliseconds watchdog);

// Starts the program and waits for it (at most `watchdog`).
ChildResult run_child(const std::vector<std::string>& arguments, const ChildOptions& options = {},
                      std::chrono::milliseconds watchdog = std::chrono::seconds(120));

}  // namespace test_support
