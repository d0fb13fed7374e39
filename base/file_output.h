// Writing a whole output file so that a failed write never takes away what stood at its path.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

#include "base/result.h"

namespace platform {

// Writes `bytes` to `file`: success when every byte was written, otherwise
// the reason ("No space left on device"). What stood at the path is never
// removed. A device or pipe there is written into as it is. A regular file
// there (or behind a link) is replaced only by a whole new copy, written
// beside it and renamed over it with its permissions. A file this call
// created is removed again when the write fails.
Result<> write_whole_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes);

}  // namespace platform
