// The image block format, once for getimage, putimage, imagesize and the picture files.
//
// A block is two little-endian 16-bit words, width - 1 and height - 1, then
// each row as four bit planes of ceil(width / 8) bytes, plane k holding bit k
// of each pixel's colour number, leftmost pixel in the high bit. imagesize
// counts two bytes more than that (6 + rows), and so do the picture files.
#pragma once

#include <cstddef>
#include <cstdint>

namespace formats::block_codec {

// Bytes before the first row: the width and height words.
constexpr std::size_t size_words_bytes = 4;
// Every block, as imagesize counts it, stays below this; 0xFFFF stands for any larger.
constexpr std::int64_t limit = 65536;

// Bytes of one bit plane of a row `width` pixels wide.
constexpr int plane_bytes(int width) { return (width + 7) / 8; }

// 6 + ceil(width / 8) * 4 * height, without imagesize's 0xFFFF cap.
constexpr std::int64_t block_bytes(std::int64_t width, std::int64_t height) { return 6 + (width + 7) / 8 * 4 * height; }

inline std::uint16_t read_word(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

inline void write_word(std::uint8_t* p, int value) {
    p[0] = static_cast<std::uint8_t>(value & 0xFF);
    p[1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The width and height words of a block.
inline void write_size(std::uint8_t* block, int width, int height) {
    write_word(block, width - 1);
    write_word(block + 2, height - 1);
}

// The four planes of row `row` of a block `width` pixels wide.
inline std::uint8_t* row_planes(std::uint8_t* block, int width, int row) {
    return block + size_words_bytes + static_cast<std::size_t>(row) * 4 * plane_bytes(width);
}
inline const std::uint8_t* row_planes(const std::uint8_t* block, int width, int row) {
    return block + size_words_bytes + static_cast<std::size_t>(row) * 4 * plane_bytes(width);
}

// Sets the bits of `colour` (0-15) for pixel `column` in a row's planes, which
// start at zero.
inline void put_colour(std::uint8_t* planes, int plane_bytes, int column, unsigned colour) {
    const auto bit = static_cast<std::uint8_t>(0x80 >> (column & 7));
    for (int plane = 0; plane < 4; ++plane) {
        if (colour & (1u << plane)) planes[plane * plane_bytes + column / 8] |= bit;
    }
}

// The colour number of pixel `column` in a row's planes.
inline std::uint8_t colour_at(const std::uint8_t* planes, int plane_bytes, int column) {
    const int bit = 0x80 >> (column & 7);
    std::uint8_t colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
        if (planes[plane * plane_bytes + column / 8] & bit) colour |= static_cast<std::uint8_t>(1 << plane);
    }
    return colour;
}

}  // namespace formats::block_codec
