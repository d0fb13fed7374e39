// Peak memory of the headless runner against the length of its key file: 1 MB and 16 MB of NULs
// and of spaces, with and without --log, each run as its own process (its peak resident size).
//
//     build/bin/bench_key_file_memory
//
// The runner keeps in memory only what its log and snapshots need, so the peak should stay
// near that of the shortest file; it prints each figure and the growth from 1 MB to 16 MB.
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "scratch/scratch_folder.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

// The peak resident size in KiB of one run of `arguments`; -1 when it could not run.
long peak_kib(const std::vector<std::string>& arguments, int& status) {
    std::vector<char*> argv;
    for (const auto& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    // fork, not posix_spawn: a child that shares this process's memory until
    // exec would count this process's pages as its own.
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    int wait_status = 0;
    rusage usage{};
    if (wait4(pid, &wait_status, 0, &usage) != pid) return -1;
    status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
    return usage.ru_maxrss;
}

}  // namespace

int main() {
    const fs::path runner = fs::read_symlink("/proc/self/exe").parent_path() / "lavorel-headless";
    const scratch::Folder folder("key-memory", "");
    std::printf("%-8s %-7s %-6s %10s %7s\n", "keys", "size", "log", "peak KiB", "status");
    for (const char key : {'\0', ' '}) {
        for (const bool log : {false, true}) {
            long peaks[2] = {0, 0};
            int i = 0;
            for (const std::size_t megabytes : {1, 16}) {
                const fs::path keys = folder / "keys";
                {
                    // Written a block at a time, so this process stays small.
                    std::ofstream out(keys, std::ios::binary);
                    const std::string block(64 * 1024, key);
                    for (std::size_t i = 0; i < (megabytes << 20) / block.size(); ++i) out << block;
                }
                std::vector<std::string> arguments{runner.string(), "--lang", "en", "--keys-file", keys.string()};
                if (log) arguments.insert(arguments.end(), {"--log", (folder / "run.log").string()});
                int status = -1;
                peaks[i++] = peak_kib(arguments, status);
                std::printf("%-8s %4zu MB %-6s %10ld %7d\n", key ? "spaces" : "NULs", megabytes, log ? "yes" : "no",
                            peaks[i - 1], status);
            }
            std::printf("%-8s growth from 1 to 16 MB: %ld KiB\n", key ? "spaces" : "NULs", peaks[1] - peaks[0]);
        }
    }
    return 0;
}
