// Whole output files: checked writes, a new copy renamed over a regular file, and no removal of anything not made here.
#include "base/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

Failure reason(int error) { return Failure{std::strerror(error)}; }

// Writes every byte, through short writes and signals; 0 or the errno.
int write_all(int fd, std::span<const std::uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return 0;
}

// Writes and closes; 0 or the first errno (close reports what a write deferred).
int write_and_close(int fd, std::span<const std::uint8_t> bytes) {
    const int failed = write_all(fd, bytes);
    const int closed = ::close(fd) == 0 ? 0 : errno;
    return failed ? failed : closed;
}

// A new copy beside `target`, renamed over it once it is whole.
Result<> replace_regular_file(const std::string& target, const struct stat& old, std::span<const std::uint8_t> bytes) {
    const auto slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "." : target.substr(0, slash);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    std::string temp = folder + "/." + name + ".XXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) return reason(errno);
    // The copy takes the old file's permissions, and for root its owner; an
    // owner that cannot be given leaves the copy the writer's.
    ::fchmod(fd, old.st_mode & 07777);
    if (::geteuid() == 0 && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    }
    int failed = write_and_close(fd, bytes);
    if (!failed && ::rename(temp.c_str(), target.c_str()) != 0) failed = errno;
    if (failed) {
        ::unlink(temp.c_str());  // the copy is this call's own
        return reason(failed);
    }
    return {};
}

}  // namespace

Result<> write_whole_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return reason(EISDIR);
        if (S_ISREG(old.st_mode)) {
            // Through any links to the file itself, so that a link stays a link.
            char* real = ::realpath(file.c_str(), nullptr);
            if (!real) return reason(errno);
            const std::string target = real;
            std::free(real);
            return replace_regular_file(target, old, bytes);
        }
        // A device or pipe: written into, never truncated, created or removed.
        const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
        if (fd < 0) return reason(errno);
        if (const int failed = write_and_close(fd, bytes)) return reason(failed);
        return {};
    }
    if (errno != ENOENT) return reason(errno);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (fd < 0) return reason(errno);
    if (const int failed = write_and_close(fd, bytes)) {
        ::unlink(file.c_str());  // made by this call, and not whole
        return reason(failed);
    }
    return {};
}

}  // namespace platform
