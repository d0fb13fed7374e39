// Reading a whole input file that must be a regular file of a bounded size.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

#include "base/result.h"

namespace platform {

// The bytes of `file`, which must be a regular file (or a link to one) of at
// most `limit` bytes. A folder, device, FIFO or socket is refused at once,
// without reading (a FIFO is never waited on), and so is a larger file,
// before its bytes are read. The reason starts with the file's name:
// "keys.txt: not a regular file".
Result<std::string> read_regular_file(const std::filesystem::path& file, std::size_t limit);

}  // namespace platform
