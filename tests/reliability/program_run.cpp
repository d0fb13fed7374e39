// Starting a built program for the fault tests: fork, chdir and exec, standard error to a file, a watchdog.
#include "tests/reliability/program_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <thread>

namespace reliability {

Started start_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                      const std::vector<std::string>& unset) {
    Started started;
    const auto error_file = folder / ".stderr";
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // The environment is made here: between fork and exec only async-signal-safe calls.
    std::vector<std::string> kept;
    for (char** variable = environ; *variable; ++variable) {
        const std::string entry = *variable;
        const std::string name = entry.substr(0, entry.find('='));
        if (std::find(unset.begin(), unset.end(), name) == unset.end()) kept.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& entry : kept) envp.push_back(entry.data());
    envp.push_back(nullptr);

    const pid_t pid = fork();
    if (pid < 0) return started;
    if (pid == 0) {
        const int error_fd = open(error_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (error_fd < 0 || dup2(error_fd, 2) < 0 || chdir(folder.c_str()) != 0) _exit(125);
        const int null_fd = open("/dev/null", O_RDWR);
        if (null_fd >= 0) dup2(null_fd, 0), dup2(null_fd, 1);
        execve(argv[0], argv.data(), envp.data());
        _exit(126);
    }
    started.pid = pid;
    started.error_file = error_file;
    return started;
}

Finished wait_for(const Started& started, std::chrono::milliseconds watchdog) {
    Finished finished;
    if (started.pid < 0) return finished;
    const pid_t pid = started.pid;
    int status = 0;
    rusage usage{};
    const auto give_up = std::chrono::steady_clock::now() + watchdog;
    pid_t ended = 0;
    while ((ended = wait4(pid, &status, WNOHANG, &usage)) == 0) {
        if (std::chrono::steady_clock::now() >= give_up) {
            finished.hung = true;
            kill(pid, SIGKILL);
            wait4(pid, &status, 0, &usage);
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!finished.hung && WIFEXITED(status)) finished.status = WEXITSTATUS(status);
    finished.peak_rss_kib = usage.ru_maxrss;
    std::ifstream in(started.error_file, std::ios::binary);
    finished.error_output.assign(std::istreambuf_iterator<char>(in), {});
    in.close();
    std::filesystem::remove(started.error_file);
    return finished;
}

Finished run_program(const std::vector<std::string>& arguments, const std::filesystem::path& folder,
                     std::chrono::milliseconds watchdog, const std::vector<std::string>& unset) {
    return wait_for(start_program(arguments, folder, unset), watchdog);
}

}  // namespace reliability
