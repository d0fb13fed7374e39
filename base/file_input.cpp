// Whole input files: regular files only, opened without waiting and read no further than their limit.
#include "base/file_input.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace base {

// Reads a regular file in chunks while holding it to a byte limit. The limit is checked twice:
// against the size reported at opening, then against total_, which counts what read really
// delivers. read appends to the caller's string and returns 0 at the end of the file, which is how
// read_regular_file knows to stop.
Result<RegularFileReader> RegularFileReader::open(const std::filesystem::path& file, std::size_t limit) {
    const auto failure = [&](const std::string& reason) { return Failure{file.string() + ": " + reason}; };
    // O_NONBLOCK: opening a FIFO with no writer must not wait for one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return failure(std::strerror(errno));
    // The reader owns fd from here on, so every failed check below closes it through the
    // destructor.
    RegularFileReader reader(fd, file.string(), limit);
    struct stat status {};
    // Asking the open descriptor, not the path, means the checks hold for the very file that will
    // be read.
    if (::fstat(fd, &status) != 0) return failure(std::strerror(errno));
    if (S_ISDIR(status.st_mode)) return failure("a folder, not a file");
    if (!S_ISREG(status.st_mode)) return failure("not a regular file");
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return failure(std::to_string(status.st_size) + " bytes, more than the " + std::to_string(limit) +
                       " this file may have");
    }
    return reader;
}

// The source is left with -1, which its destructor skips, so the descriptor is closed once.
RegularFileReader::RegularFileReader(RegularFileReader&& other) noexcept
    : fd_(std::exchange(other.fd_, -1)), name_(std::move(other.name_)), limit_(other.limit_), total_(other.total_) {}

RegularFileReader& RegularFileReader::operator=(RegularFileReader&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
        name_ = std::move(other.name_);
        limit_ = other.limit_;
        total_ = other.total_;
    }
    return *this;
}

RegularFileReader::~RegularFileReader() {
    if (fd_ >= 0) ::close(fd_);
}

Result<std::size_t> RegularFileReader::read(std::string& bytes, std::size_t most) {
    const std::size_t start = bytes.size();
    // One byte past the limit at most: a file that grows while it is read is still bounded.
    most = std::min(most, limit_ + 1 - std::min(total_, limit_ + 1));
    // With a limit of 10 and 8 bytes read, most is at most 3: an 11th byte proves the file too
    // long.
    bytes.resize(start + most);
    while (true) {
        const ssize_t got = ::read(fd_, bytes.data() + start, most);
        // A signal came before any data was read, so the same space is used again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            bytes.resize(start);
            return Failure{name_ + ": " + std::strerror(errno)};
        }
        bytes.resize(start + static_cast<std::size_t>(got));
        total_ += static_cast<std::size_t>(got);
        if (total_ > limit_)
            return Failure{name_ + ": more than the " + std::to_string(limit_) + " bytes this file may have"};
        return static_cast<std::size_t>(got);
    }
}

Result<> RegularFileReader::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) != 0) return Failure{name_ + ": " + std::strerror(errno)};
    // The count restarts with the offset; otherwise a second pass would add to the first and hit
    // the limit early.
    total_ = 0;
    return {};
}

Result<std::string> read_regular_file(const std::filesystem::path& file, std::size_t limit) {
    auto reader = RegularFileReader::open(file, limit);
    if (!reader) return reader.failure();
    std::string bytes;
    while (true) {
        const auto got = reader->read(bytes, 64 * 1024);
        if (!got) return got.failure();
        // A short read is not the end; only 0 is.
        if (*got == 0) return bytes;
    }
}

}  // namespace base
