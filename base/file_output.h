// Writing output files so that a failed write never takes away what stood at their path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace base {

// An output file written in pieces and put in place whole by commit().
//
// A regular file at the path (or behind a link, which stays a link) is
// replaced only where its user could write it himself: one that is
// read-only for this user, or owned by another (for any user but root),
// is refused at create(). The new copy is written beside it and renamed
// over it at commit(), with the old file's mode (and, for root, its owner
// and group). A new file is made at the path itself, and removed again
// when the output is not committed. Its folder must exist: missing folders
// are an error, never made. A device or pipe there is written into as it
// is, never truncated, created or removed. Writes are buffered; the first
// that fails is reported by commit().
class OutputFile {
public:
    // The reason ("Permission denied") when the file may not be written.
    static Result<std::unique_ptr<OutputFile>> create(const std::filesystem::path& file);
    ~OutputFile();  // an output not committed leaves the path as it was
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Allocates nothing once created.
    void write(std::string_view bytes);
    // Puts the file in place; the reason when any write failed, and then the
    // path is as it was.
    Result<> commit();

private:
    OutputFile() = default;
    void flush();
    void discard();

    int fd_ = -1;
    std::string temp_;    // the copy beside the target; empty when writing in place
    std::string target_;  // what the copy replaces, or the new file
    bool made_here_ = false;
    int error_ = 0;
    std::vector<char> buffer_;
    std::size_t buffered_ = 0;
};

// Writes `bytes` to `file` through OutputFile: success when every byte was
// written, otherwise the reason ("No space left on device").
Result<> write_whole_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace base
