// Whole input files: regular files only, opened without waiting and read no further than their limit.
#include "base/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace platform {

Result<std::string> read_regular_file(const std::filesystem::path& file, std::size_t limit) {
    const auto failure = [&](const std::string& reason) { return Failure{file.string() + ": " + reason}; };
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(std::strerror(errno));
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if (::fstat(fd, &status) != 0) return failure(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return failure("a folder, not a file");
    if (!S_ISREG(status.st_mode)) return failure("not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return failure(std::to_string(status.st_size) + " bytes, more than the " + std::to_string(limit) +
                       " this file may have");
    }
    // Read to the end, and one byte past the limit at most: a file that grows
    // while it is read is still bounded.
    std::string bytes;
    bytes.resize(static_cast<std::size_t>(status.st_size));
    std::size_t filled = 0;
    while (true) {
        if (filled == bytes.size()) {
            if (bytes.size() > limit) break;
            bytes.resize(std::min(limit + 1, bytes.size() + 4096));
        }
        const ssize_t got = ::read(fd, bytes.data() + filled, bytes.size() - filled);
        if (got < 0) {
            if (errno == EINTR) continue;
            return failure(std::strerror(errno));
        }
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    bytes.resize(filled);
    if (filled > limit) return failure("more than the " + std::to_string(limit) + " bytes this file may have");
    return bytes;
}

}  // namespace platform
