// The picture file format: header, checks, image blocks and a writer, shared by ShowBGI and lavorel-picture.
//
// A picture file is a 27-byte little-endian header (two free bytes, a palette
// count, 16 signed palette entries, right, bottom, data_offset) and, at
// data_offset, either one image block (bottom up to 280) or five bands of
// imagesize(0, 0, right, c) bytes each, c = (bottom + 1) / 5, the band k
// belonging at row k * (c + 1). An image block is the getimage format, read and
// written through the platform's block codec (formats/block_codec.h).
//
// Nothing here trusts a file: every size and offset is checked before it is
// used, and a check that fails says why in words fit for the user. Needs only the
// standard library and the block codec, so the art generators build it too.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "formats/block_codec.h"
#include "base/result.h"

namespace picture_file {

using base::Result;

constexpr std::size_t header_size = 27;
constexpr int max_width = 640;
constexpr int max_height = 480;
constexpr int one_piece_max_bottom = 280;  // a taller picture is stored in bands
constexpr int band_count = 5;
constexpr std::size_t block_limit = formats::block_codec::limit;  // every block must stay below it

// What setallpalette is given: `count` entries apply (above 16 count as 16);
// each entry is a 6-bit hardware value 0-63, or negative to keep the entry.
struct Palette {
    std::uint8_t count = 16;
    std::array<std::int8_t, 16> entries{};
};

// A palette that sets all 16 entries to these hardware values.
Palette full_palette(const std::array<std::uint8_t, 16>& hardware);

struct Header {
    std::array<std::uint8_t, 2> tag{'L', 'V'};  // free for the writer; never read back
    Palette palette;
    std::int16_t right = 0;   // width - 1
    std::int16_t bottom = 0;  // height - 1
    std::int32_t data_offset = header_size;
};

// How the image data is cut into blocks; only for a header that passed check_header.
struct Layout {
    int blocks = 1;                                             // 1 or band_count
    int block_rows = 0;                                         // rows each block holds: bottom + 1, or c + 1
    std::size_t block_size = 0;                                 // bytes of each block
    int row_of(int block) const { return block * block_rows; }  // from the picture's top
};

// 6 + ceil(width / 8) * 4 * height, without imagesize's 0xFFFF cap.
std::size_t block_size(int width, int height);

Header parse_header(std::span<const std::uint8_t, header_size> bytes);
std::array<std::uint8_t, header_size> format_header(const Header& header);
Layout layout_of(const Header& header);

// Why a header cannot be loaded from a file of `file_size` bytes (negative or
// larger-than-screen size, a palette value above 63, a one-piece block that
// reaches 65536 bytes, data_offset outside the file, blocks that run past its
// end).
Result<> check_header(const Header& header, std::uint64_t file_size);

// Why block number `index` (as read, at least 4 bytes) does not fit the header:
// its own width and height words must be exactly the header's.
Result<> check_block(std::span<const std::uint8_t> block, const Header& header, int index);

// Opens a picture file for reading blocks one at a time; the reason when the
// file cannot be opened, read or is damaged in its header. Blocks are read
// with read_block, which checks each one.
class Reader {
public:
    static Result<Reader> open(const std::filesystem::path& file);

    Reader(Reader&& other) noexcept;
    Reader& operator=(Reader&& other) noexcept;
    ~Reader();

    const Header& header() const { return header_; }
    const Layout& layout() const { return layout_; }
    // Reads block `index` (0 to layout().blocks - 1, in order) into `block`,
    // which holds layout().block_size bytes; the reason when it cannot.
    Result<> read_block(int index, std::span<std::uint8_t> block);

private:
    Reader(std::FILE* file, const Header& header);
    std::FILE* file_ = nullptr;
    Header header_;
    Layout layout_;
};

// A picture as colour numbers.
struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers 0-15, row by row
    Palette palette;
};

// The bytes of a picture file: one block or five bands as its height requires,
// image data at `data_offset` (at least header_size; the gap is zeros). The
// reason when the image cannot be stored: empty, larger than 640 x 480, pixels
// not width * height or above 15, or one piece (up to 281 rows) that would
// reach 65536 bytes (a full-width picture fits in one piece only up to 204 rows).
using Encoded = Result<std::vector<std::uint8_t>>;
Encoded encode(const Image& image, std::int32_t data_offset = header_size);

// The picture in a file's bytes, with the same checks as the loader.
using Decoded = Result<Image>;
Decoded decode(std::span<const std::uint8_t> bytes);
// The picture in a file, read block by block through Reader.
Decoded read_picture(const std::filesystem::path& file);

// Writes a picture file (see encode) whole (base::write_whole_file); the
// reason, naming the file once, when it cannot.
Result<> write_picture(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels,
                       const Palette& palette);

// One image block for a rectangle of colour numbers (`pixels` row by row,
// width * height of them), and back.
std::vector<std::uint8_t> pack_block(int width, int height, std::span<const std::uint8_t> pixels);
// The pixels of rows [0, rows) of a block, as its own size words say; `rows`
// at most its height.
std::vector<std::uint8_t> unpack_block(std::span<const std::uint8_t> block, int rows);

}  // namespace picture_file
