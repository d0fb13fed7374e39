// Reading and writing PNG files of RGB pixels, and of palette indices, through libpng.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace formats {

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;  // 0xRRGGBB, row by row
};

// An image of palette indices, as an indexed PNG stores it.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> palette;  // 0xRRGGBB, in index order, 1 to 256 entries
    std::vector<std::uint8_t> pixels;    // indices into palette, row by row
};

// The largest PNG a reader takes; a larger one is refused from its header,
// before any pixel is decoded or any memory set aside for them.
struct PngLimit {
    int width = 0;
    int height = 0;
};

// The reason when the file cannot be written; std::bad_alloc when there is
// no memory to encode it.
base::Result<> write_png(const std::filesystem::path& file, const RgbImage& image);
// Any PNG libpng reads, as 8-bit RGB (alpha dropped); the reason, naming the
// file, when it cannot be read or is larger than `limit`.
base::Result<RgbImage> read_png(const std::filesystem::path& file, std::optional<PngLimit> limit = std::nullopt);

// Writes an indexed PNG whose palette is `image.palette`, in that order, and
// whose pixels are the indices as they stand; fails as write_png does.
base::Result<> write_indexed_png(const std::filesystem::path& file, const IndexedImage& image);
// Three outcomes: an indexed PNG's own indices and palette, in the file's
// order; success holding nullopt when the PNG is readable but stores no
// palette indices (read it with read_png); or the reason, naming the file,
// when it cannot be read or is larger than `limit`.
base::Result<std::optional<IndexedImage>> read_indexed_png(const std::filesystem::path& file,
                                                           std::optional<PngLimit> limit = std::nullopt);

}  // namespace formats
