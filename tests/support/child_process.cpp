// Starting programs from the tests: fork, chdir and exec, a watchdog.
#include "tests/support/child_process.h"

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <thread>

namespace test_support {
namespace {

// Opens `file` (or /dev/null) onto `fd` in the child; false when it cannot.
bool redirect(int fd, const std::filesystem::path& file) {
    // An existing file is emptied; a new one gets mode 0600, so its owner alone can read it.
    const int opened =
        file.empty() ? open("/dev/null", O_WRONLY) : open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    return opened >= 0 && dup2(opened, fd) >= 0;
}

}  // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments, const ChildOptions& options)
    : pid_(start_child(arguments, options)) {}

// Builds argv and the whole environment first, then forks; the child sets up its outputs, input,
// user and folder and becomes the program. The parent gets the id back at once, without learning
// whether exec succeeded.
int start_child(const std::vector<std::string>& arguments, const ChildOptions& options) {
    if (arguments.empty()) return -1;
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // Everything is made here: between fork and exec only async-signal-safe calls.
    const auto name_of = [](const std::string& entry) { return entry.substr(0, entry.find('=')); };
    // Names in `unset` and names given anew in `set` are both dropped from the inherited
    // variables, so none ends up there twice: with "CI=true" in `set`, an inherited "CI=false"
    // goes and "CI=true" is appended below.
    std::vector<std::string> replaced = options.unset;
    for (const auto& entry : options.set) replaced.push_back(name_of(entry));
    std::vector<std::string> kept;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        if (std::find(replaced.begin(), replaced.end(), name_of(entry)) == replaced.end()) kept.push_back(entry);
    }
    kept.insert(kept.end(), options.set.begin(), options.set.end());
    std::vector<char*> envp;
    // Pointers are taken only once `kept` is complete, because growing it would move the strings.
    for (auto& entry : kept) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        // One file for both outputs is opened once, so that neither overwrites the other.
        const bool one_file = !options.output_file.empty() && options.error_file == options.output_file;
        // A setup step that fails ends the child with its own status: 125 for an output, 124 for
        // the user, 126 for the folder, 127 for exec. wait_child() reports these like a program's
        // own.
        if (!redirect(1, options.output_file)) _exit(125);
        if (one_file ? dup2(1, 2) < 0 : !redirect(2, options.error_file)) _exit(125);
        // A program that reads its input meets the end of file at once instead of waiting for a
        // terminal.
        const int input = open("/dev/null", O_RDONLY);
        if (input >= 0) dup2(input, 0);
        // Output files are opened first, as the test; then the program runs as the user alone.
        if (options.user &&
            (setgroups(0, nullptr) != 0 || setgid(options.user->second) != 0 || setuid(options.user->first) != 0)) {
            // setuid is tried last, since after it the process may no longer change its groups.
            _exit(124);
        }
        // Relative output files were opened from the test's folder; a relative program path is
        // looked up from this one.
        if (chdir(options.folder.c_str()) != 0) _exit(126);
        if (options.search_path) {
            // execvp takes no environment argument, so it is swapped here; the search then uses
            // the PATH of the new environment.
            environ = envp.data();
            execvp(argv[0], argv.data());
        } else {
            execve(argv[0], argv.data(), envp.data());
        }
        // Reached only when exec failed; _exit skips the test's own exit handlers and buffered
        // output.
        _exit(127);
    }
    return pid;
}

ChildProcess::~ChildProcess() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
}

ChildResult wait_child(int pid, std::chrono::milliseconds watchdog) {
    ChildResult result;
    if (pid <= 0) return result;
    const auto give_up = std::chrono::steady_clock::now() + watchdog;
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, WNOHANG, &usage) == 0) {
        if (std::chrono::steady_clock::now() >= give_up) {
            result.hung = true;
            kill(pid, SIGKILL);
            // The killed child is still waited for, which leaves no zombie and fills in its peak
            // memory.
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!result.hung && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    result.peak_rss_kib = usage.ru_maxrss;
    return result;
}

ChildResult ChildProcess::wait(std::chrono::milliseconds watchdog) {
    const ChildResult result = wait_child(pid_, watchdog);
    // The id is forgotten once waited for, so the destructor can't kill a later process that was
    // given the same number.
    pid_ = -1;
    return result;
}

// Looks at least once, even with a zero limit, and leaves a program that is still running alone,
// so it can be asked again or followed by wait().
bool ChildProcess::ended_within(std::chrono::milliseconds limit, ChildResult& result) {
    if (pid_ <= 0) return false;
    const auto until = std::chrono::steady_clock::now() + limit;
    do {
        int status = 0;
        rusage usage{};
        if (wait4(pid_, &status, WNOHANG, &usage) == pid_) {
            pid_ = -1;
            result = ChildResult{};
            if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
            result.peak_rss_kib = usage.ru_maxrss;
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

ChildResult run_child(const std::vector<std::string>& arguments, const ChildOptions& options,
                      std::chrono::milliseconds watchdog) {
    ChildProcess child(arguments, options);
    return child.wait(watchdog);
}

}  // namespace test_support
