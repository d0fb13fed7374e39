// Reading and writing PNG files of RGB pixels, through libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace platform {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;   // 0xRRGGBB, row by row
};

// False, with the reason in `error`, when the file cannot be written;
// std::bad_alloc when there is no memory to encode it.
bool write_png(const std::filesystem::path& file, const RgbImage& image, std::string& error);
// Any PNG libpng reads, as 8-bit RGB (alpha dropped); nullopt with the reason in `error`.
std::optional<RgbImage> read_png(const std::filesystem::path& file, std::string& error);

}  // namespace platform
