// Starting a built program for the fault tests, through tests/support's child processes:
// standard error to a file, a watchdog.
#include "tests/reliability/program_run.h"

#include "tests/support/child_process.h"
#include "tests/support/files.h"

namespace reliability {

// Splits a run into starting and waiting, so that a caller can act while the program is going;
// run_program does both in one call. Started carries the process id and the path of .stderr in the
// run's folder, from which wait_for reads the error output. Two programs running at once need
// different folders, or they would share that file.
Started start_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                      const std::vector<std::string>& unset) {
    Started started;
    started.error_file = folder / ".stderr";
    started.pid = test_support::start_child(
        arguments, test_support::ChildOptions().in(folder).errors_to(started.error_file).without(unset));
    return started;
}

Finished wait_for(const Started& started, std::chrono::milliseconds watchdog) {
    Finished finished;
    // A negative id means no child to wait for, so the result keeps its default values.
    if (started.pid < 0) return finished;
    const test_support::ChildResult result = test_support::wait_child(started.pid, watchdog);
    finished.status = result.status;
    finished.hung = result.hung;
    finished.peak_rss_kib = result.peak_rss_kib;
    finished.error_output = test_support::read_text(started.error_file);
    std::filesystem::remove(started.error_file);
    return finished;
}

Finished run_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     std::chrono::milliseconds watchdog, const std::vector<std::string>& unset) {
    return wait_for(start_program(arguments, folder, unset), watchdog);
}

}  // namespace reliability
