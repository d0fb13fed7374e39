// Reading and writing PNG files of RGB pixels, through libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "platform/result.h"

namespace platform {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // 0xRRGGBB, row by row
};

// The reason when the file cannot be written; std::bad_alloc when there is
// no memory to encode it.
Result<> write_png(const std::filesystem::path& file, const RgbImage& image);
// Any PNG libpng reads, as 8-bit RGB (alpha dropped); the reason when it cannot be read.
Result<RgbImage> read_png(const std::filesystem::path& file);

}  // namespace platform
