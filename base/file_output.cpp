// Output files: checked writes, a new copy renamed over a regular file the user may write, and no removal of anything
// not made here.
#include "base/file_output.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace base {
namespace {

constexpr std::size_t buffer_size = 64 * 1024;

Failure reason(int error) { return Failure{std::strerror(error)}; }

// Writes every byte, through short writes and signals; 0 or the errno.
int write_all(int fd, const char* bytes, std::size_t size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, bytes, size);
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        bytes += written;
        size -= static_cast<std::size_t>(written);
    }
    return 0;
}

// Whether this user could write `target` himself, as a shell's `>` would:
// it must be writable for him, and his own unless he is root (a copy
// renamed over a file of another user would take it from him).
Result<> may_replace(const std::string& target, const struct stat& old) {
    if (::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) return reason(errno);
    if (::geteuid() != 0 && old.st_uid != ::geteuid()) return Failure{"the file belongs to another user"};
    return {};
}

}  // namespace

Result<std::unique_ptr<OutputFile>> OutputFile::create(const std::filesystem::path& file) {
    std::unique_ptr<OutputFile> output(new OutputFile);
    output->buffer_.resize(buffer_size);
    struct stat old {};
    if (::stat(file.c_str(), &old) == 0) {
        if (S_ISDIR(old.st_mode)) return reason(EISDIR);
        if (!S_ISREG(old.st_mode)) {
            // A device or pipe: written into, never truncated, created or removed.
            output->fd_ = ::open(file.c_str(), O_WRONLY | O_CLOEXEC | O_NOCTTY);
            if (output->fd_ < 0) return reason(errno);
            output->target_ = file.string();
            return output;
        }
        // Through any links to the file itself, so that a link stays a link.
        char* real = ::realpath(file.c_str(), nullptr);
        if (!real) return reason(errno);
        output->target_ = real;
        std::free(real);
        if (auto allowed = may_replace(output->target_, old); !allowed) return allowed.failure();
        const auto slash = output->target_.rfind('/');
        output->temp_ = output->target_.substr(0, slash + 1) + "." + output->target_.substr(slash + 1) + ".XXXXXX";
        output->fd_ = ::mkstemp(output->temp_.data());
        if (output->fd_ < 0) {
            output->temp_.clear();
            return reason(errno);
        }
        // The copy takes the old file's mode, group and, for root, owner: root must keep the
        // owner, another user keeps the group where he belongs to it (as cp -p would).
        const bool as_root = ::geteuid() == 0;
        if (::fchown(output->fd_, as_root ? old.st_uid : static_cast<uid_t>(-1), old.st_gid) != 0 && as_root) {
            return reason(errno);  // the copy is removed with `output`
        }
        if (::fchmod(output->fd_, old.st_mode & 07777) != 0) return reason(errno);
        return output;
    }
    if (errno != ENOENT) return reason(errno);
    output->fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666);
    if (output->fd_ < 0) return reason(errno);
    output->target_ = file.string();
    output->made_here_ = true;
    return output;
}

OutputFile::~OutputFile() { discard(); }

void OutputFile::write(std::string_view bytes) {
    while (!bytes.empty() && !error_) {
        if (buffered_ == buffer_.size()) flush();
        const std::size_t part = std::min(bytes.size(), buffer_.size() - buffered_);
        std::memcpy(buffer_.data() + buffered_, bytes.data(), part);
        buffered_ += part;
        bytes.remove_prefix(part);
    }
}

void OutputFile::flush() {
    if (!error_ && buffered_ > 0) error_ = write_all(fd_, buffer_.data(), buffered_);
    buffered_ = 0;
}

Result<> OutputFile::commit() {
    if (fd_ < 0) return reason(EBADF);
    flush();
    // close reports what a write deferred.
    if (::close(fd_) != 0 && !error_) error_ = errno;
    fd_ = -1;
    if (!error_ && !temp_.empty() && ::rename(temp_.c_str(), target_.c_str()) != 0) error_ = errno;
    if (error_) {
        discard();
        return reason(error_);
    }
    temp_.clear();
    made_here_ = false;
    return {};
}

void OutputFile::discard() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    // Only what this output made itself: its copy, or the new file.
    if (!temp_.empty()) ::unlink(temp_.c_str());
    if (made_here_) ::unlink(target_.c_str());
    temp_.clear();
    made_here_ = false;
}

Result<> write_whole_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    auto output = OutputFile::create(file);
    if (!output) return output.failure();
    (*output)->write({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
    return (*output)->commit();
}

}  // namespace base
