// Reading a whole input file that must be a regular file of a bounded size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>

#include "base/result.h"

namespace base {

// The bytes of `file`, which must be a regular file (or a link to one) of at
// most `limit` bytes. A folder, device, FIFO or socket is refused at once,
// without reading (a FIFO is never waited on), and so is a larger file,
// before its bytes are read. The reason starts with the file's name:
// "keys.txt: not a regular file".
Result<std::string> read_regular_file(const std::filesystem::path& file, std::size_t limit);

// The same file, open to be read a piece at a time: the same checks at open(),
// and the reason, naming the file, for a file that grows past `limit`.
class RegularFileReader {
public:
    static Result<RegularFileReader> open(const std::filesystem::path& file, std::size_t limit);
    RegularFileReader(RegularFileReader&& other) noexcept;
    RegularFileReader& operator=(RegularFileReader&& other) noexcept;
    ~RegularFileReader();

    // Appends at most `most` bytes to `bytes`: how many, 0 at the end.
    Result<std::size_t> read(std::string& bytes, std::size_t most);
    // Back to the first byte.
    Result<> rewind();

private:
    RegularFileReader(int fd, std::string name, std::size_t limit) : fd_(fd), name_(std::move(name)), limit_(limit) {}

    int fd_ = -1;
    std::string name_;
    std::size_t limit_ = 0;
    std::size_t total_ = 0;
};

}  // namespace base
