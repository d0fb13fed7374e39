// The picture file format: header, checks, image blocks and a writer.
#include "picture/picture_file.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <system_error>
#include <utility>

#include "formats/block_codec.h"
#include "base/file_output.h"

namespace picture_file {

using base::Failure;

namespace block_codec = formats::block_codec;

namespace {

// The cast to 16 signed bits matters: the bytes FF FF give -1, not 65535, so a size field like
// that is refused as negative or comes out as a width of 0.
int read_le16(const std::uint8_t* bytes) { return static_cast<std::int16_t>(bytes[0] | (bytes[1] << 8)); }

std::int32_t read_le32(const std::uint8_t* bytes) {
    // Each byte is widened to unsigned before its shift; as a plain int, a top byte of 128 or more
    // would be shifted into the sign bit.
    return static_cast<std::int32_t>(std::uint32_t{bytes[0]} | std::uint32_t{bytes[1]} << 8 |
                                     std::uint32_t{bytes[2]} << 16 | std::uint32_t{bytes[3]} << 24);
}

void write_le16(std::uint8_t* bytes, int value) {
    // Keeps the low 16 bits, low byte first: 639 is stored as 7F 02.
    bytes[0] = static_cast<std::uint8_t>(value);
    bytes[1] = static_cast<std::uint8_t>(value >> 8);
}

void write_le32(std::uint8_t* bytes, std::int32_t value) {
    const auto bits = static_cast<std::uint32_t>(value);
    for (int i = 0; i < 4; ++i) bytes[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

// The count comes from a file byte and may be above 16, but there are only 16 entries to index. A
// count of 0 leaves nothing to check.
int applied_entries(const Palette& palette) { return std::min<int>(palette.count, 16); }

Result<> check_palette(const Palette& palette) {
    for (int i = 0; i < applied_entries(palette); ++i) {
        // Only values above 63 fail. File bytes from 128 up became negative in parse_header and
        // pass; entries beyond the count are not looked at.
        if (palette.entries[i] > 63) {
            return Failure{"palette entry " + std::to_string(i) + " is " + std::to_string(palette.entries[i]) +
                           ", above 63"};
        }
    }
    return {};
}

std::string size_text(int width, int height) { return std::to_string(width) + " x " + std::to_string(height); }

std::string block_name(const Layout& layout, int index) {
    if (layout.blocks == 1) return "the image block";
    // Indexes start at 0, the names in messages at 1: index 0 is band 1.
    return "band " + std::to_string(index + 1) + " of " + std::to_string(layout.blocks);
}

}  // namespace

Palette full_palette(const std::array<std::uint8_t, 16>& hardware) {
    Palette palette;
    // The mask keeps each entry within 0 to 63, so check_palette accepts the result; 127 becomes
    // 63. The count stays as Palette sets it.
    for (int i = 0; i < 16; ++i) palette.entries[i] = static_cast<std::int8_t>(hardware[i] & 63);
    return palette;
}

std::size_t block_size(int width, int height) {
    return static_cast<std::size_t>(block_codec::block_bytes(width, height));
}

// Field offsets: tag 0, palette count 2, entries 3 to 18, right 19, bottom 21, data offset 23,
// which makes 27 bytes. The values are taken as they stand, so check_header must pass before they
// are used for sizes or positions.
Header parse_header(std::span<const std::uint8_t, header_size> bytes) {
    Header header;
    header.tag = {bytes[0], bytes[1]};
    header.palette.count = bytes[2];
    for (int i = 0; i < 16; ++i) header.palette.entries[i] = static_cast<std::int8_t>(bytes[3 + i]);
    header.right = static_cast<std::int16_t>(read_le16(&bytes[19]));
    header.bottom = static_cast<std::int16_t>(read_le16(&bytes[21]));
    header.data_offset = read_le32(&bytes[23]);
    return header;
}

// The inverse of parse_header; the offsets in the two must change together.
std::array<std::uint8_t, header_size> format_header(const Header& header) {
    std::array<std::uint8_t, header_size> bytes{};
    bytes[0] = header.tag[0];
    bytes[1] = header.tag[1];
    bytes[2] = header.palette.count;
    for (int i = 0; i < 16; ++i) bytes[3 + i] = static_cast<std::uint8_t>(header.palette.entries[i]);
    write_le16(&bytes[19], header.right);
    write_le16(&bytes[21], header.bottom);
    write_le32(&bytes[23], header.data_offset);
    return bytes;
}

Layout layout_of(const Header& header) {
    Layout layout;
    // The format has no field for the number of blocks, so reader and writer both derive it here
    // from the height. Pictures of up to 281 rows are one block, taller ones band_count equal
    // bands.
    if (header.bottom <= one_piece_max_bottom) {
        layout.blocks = 1;
        layout.block_rows = header.bottom + 1;
    } else {
        layout.blocks = band_count;
        // The division rounds down and the added row makes up for it, even when it comes out even.
        // The bands together are therefore taller than the picture, and the surplus rows at the
        // end are padding.
        layout.block_rows = (header.bottom + 1) / band_count + 1;
    }
    layout.block_size = block_size(header.right + 1, layout.block_rows);
    return layout;
}

// Returns the first failure. The order matters: the size is known to be positive and within the
// screen before layout_of computes with it, and the layout is known before the file's length is
// judged.
Result<> check_header(const Header& header, std::uint64_t file_size) {
    if (header.right < 0 || header.bottom < 0) {
        return Failure{"negative size (right " + std::to_string(header.right) + ", bottom " +
                       std::to_string(header.bottom) + ")"};
    }
    const int width = header.right + 1;
    const int height = header.bottom + 1;
    if (width > max_width || height > max_height) {
        return Failure{"size " + size_text(width, height) + ", larger than the screen's " +
                       size_text(max_width, max_height)};
    }
    if (auto palette = check_palette(header.palette); !palette) return palette;
    const Layout layout = layout_of(header);
    if (layout.block_size >= block_limit) {
        return Failure{"one-piece block of " + std::to_string(layout.block_size) + " bytes, 65536 or more"};
    }
    // The first comparison catches negative offsets, so the cast to unsigned sees only positive
    // ones. Data may start right after the header, at 27, or later.
    if (header.data_offset < static_cast<std::int32_t>(header_size) ||
        static_cast<std::uint64_t>(header.data_offset) > file_size) {
        return Failure{"data offset " + std::to_string(header.data_offset) + " outside the file (27 to " +
                       std::to_string(file_size) + ")"};
    }
    // Added up in 64 bits, so a data offset near the 32-bit limit cannot wrap round to a small
    // sum. Bytes after the last block are accepted.
    const std::uint64_t needed =
        static_cast<std::uint64_t>(header.data_offset) + static_cast<std::uint64_t>(layout.blocks) * layout.block_size;
    if (file_size < needed) {
        return Failure{std::to_string(file_size) + " bytes, less than the " + std::to_string(needed) +
                       " its header promises"};
    }
    return {};
}

// A block starts with its own width and height, each less one, and both must agree with the
// header. The height is that of the whole band, padding included, not the picture's share of it.
// The pixel data is not examined.
Result<> check_block(std::span<const std::uint8_t> block, const Header& header, int index) {
    const Layout layout = layout_of(header);
    if (block.size() < 4) return Failure{block_name(layout, index) + " is cut short"};
    const int width = read_le16(&block[0]) + 1;
    const int height = read_le16(&block[2]) + 1;
    const int expected_width = header.right + 1;
    if (width != expected_width || height != layout.block_rows) {
        return Failure{block_name(layout, index) + " says " + size_text(width, height) + ", the header " +
                       size_text(expected_width, layout.block_rows)};
    }
    return {};
}

// Takes over the open file, which the destructor closes. The header must have passed check_header,
// as it has in open.
Reader::Reader(std::FILE* file, const Header& header) : file_(file), header_(header), layout_(layout_of(header)) {}

Reader::Reader(Reader&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), header_(other.header_), layout_(other.layout_) {}

Reader& Reader::operator=(Reader&& other) noexcept {
    // Without this test, a reader moved onto itself would close its file and then keep the closed
    // handle.
    if (this != &other) {
        if (file_) std::fclose(file_);
        file_ = std::exchange(other.file_, nullptr);
        header_ = other.header_;
        layout_ = other.layout_;
    }
    return *this;
}

Reader::~Reader() {
    if (file_) std::fclose(file_);
}

Result<Reader> Reader::open(const std::filesystem::path& path) {
    std::error_code error;
    const std::uint64_t file_size = std::filesystem::file_size(path, error);
    if (error) return Failure{"cannot be opened (" + error.message() + ")"};
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) return Failure{"cannot be opened (" + std::string(std::strerror(errno)) + ")"};

    std::array<std::uint8_t, header_size> bytes{};
    // Until the Reader is built nothing owns the file, so each failure from here on has to close
    // it first.
    if (file_size < header_size || std::fread(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        std::fclose(file);
        return Failure{std::to_string(file_size) + " bytes, less than its 27-byte header"};
    }
    const Header header = parse_header(bytes);
    // Compares the size the header promises with the real one, so a file that is too short is
    // refused before any block is read.
    if (auto checked = check_header(header, file_size); !checked) {
        std::fclose(file);
        return checked.failure();
    }
    return Reader(file, header);
}

Result<> Reader::read_block(int index, std::span<std::uint8_t> block) {
    // The buffer must be exactly one block long, since its size is also the number of bytes read.
    if (index < 0 || index >= layout_.blocks || block.size() != layout_.block_size) {
        return Failure{"block " + std::to_string(index) + " was asked for wrongly"};
    }
    // With data at 27 and blocks of 1000 bytes, index 2 starts at 2027. Seeking each time lets
    // blocks be read in any order.
    const long offset =
        static_cast<long>(header_.data_offset) + static_cast<long>(index) * static_cast<long>(layout_.block_size);
    if (std::fseek(file_, offset, SEEK_SET) != 0 || std::fread(block.data(), 1, block.size(), file_) != block.size()) {
        return Failure{"ends inside " + block_name(layout_, index)};
    }
    return check_block(block, header_, index);
}

// Takes one byte per pixel, row after row, and needs width times height of them; the caller
// answers for that. Only the low four bits of a pixel are kept.
std::vector<std::uint8_t> pack_block(int width, int height, std::span<const std::uint8_t> pixels) {
    const int plane_bytes = block_codec::plane_bytes(width);
    // Starts as zeros, so bits that belong to no pixel are written as 0.
    std::vector<std::uint8_t> block(block_size(width, height), 0);
    block_codec::write_size(block.data(), width, height);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* planes = block_codec::row_planes(block.data(), width, y);
        const std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) block_codec::put_colour(planes, plane_bytes, x, row[x] & 15);
    }
    return block;
}

// Gives the first `rows` rows as one byte per pixel, the reverse of pack_block. The result is
// empty when the block does not fit its own stated size, and also when rows is 0.
std::vector<std::uint8_t> unpack_block(std::span<const std::uint8_t> block, int rows) {
    if (block.size() < 4) return {};
    const int width = read_le16(&block[0]) + 1;
    const int height = read_le16(&block[2]) + 1;
    // A stored FF FF gives a width or height of 0 and stops here, before block_size is asked about
    // it.
    if (width <= 0 || height <= 0 || rows < 0 || rows > height || block.size() < block_size(width, height)) {
        return {};
    }
    const int plane_bytes = block_codec::plane_bytes(width);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * rows, 0);
    for (int y = 0; y < rows; ++y) {
        const std::uint8_t* planes = block_codec::row_planes(block.data(), width, y);
        std::uint8_t* row = &pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) row[x] = block_codec::colour_at(planes, plane_bytes, x);
    }
    return pixels;
}

// Checks everything before building any bytes, by the same palette and size limits as
// check_header, so that decode accepts what this returns.
Encoded encode(const Image& image, std::int32_t data_offset) {
    const int width = image.width;
    const int height = image.height;
    if (width < 1 || height < 1) return Failure{"the image is empty"};
    if (width > max_width || height > max_height) {
        return Failure{"the image is " + size_text(width, height) + ", larger than " +
                       size_text(max_width, max_height)};
    }
    if (image.pixels.size() != static_cast<std::size_t>(width) * height) {
        return Failure{"the image has " + std::to_string(image.pixels.size()) + " pixels, not " +
                       size_text(width, height)};
    }
    const auto above =
        std::find_if(image.pixels.begin(), image.pixels.end(), [](std::uint8_t colour) { return colour > 15; });
    if (above != image.pixels.end()) {
        const auto at = above - image.pixels.begin();
        // Turns the index back into column and row: at width 320, index 645 is (5, 2).
        return Failure{"the pixel at (" + std::to_string(at % width) + ", " + std::to_string(at / width) +
                       ") is colour " + std::to_string(*above) + ", above 15"};
    }
    if (auto palette = check_palette(image.palette); !palette) return palette.failure();
    if (data_offset < static_cast<std::int32_t>(header_size)) {
        return Failure{"the data offset " + std::to_string(data_offset) + " lies inside the header"};
    }

    Header header;
    header.palette = image.palette;
    // The header stores the last column and row, not the counts; the size check above keeps both
    // within 16 bits.
    header.right = static_cast<std::int16_t>(width - 1);
    header.bottom = static_cast<std::int16_t>(height - 1);
    header.data_offset = data_offset;
    const Layout layout = layout_of(header);
    // A full-width picture of 250 rows fails here: it is too low to be split into bands and too
    // big for one block.
    if (layout.block_size >= block_limit) {
        return Failure{"as one piece (up to 281 rows) " + size_text(width, height) + " would take " +
                       std::to_string(layout.block_size) +
                       " bytes, 65536 or more (a full-width picture fits in one piece up to 204 rows)"};
    }

    // Zeros fill any gap between the header and the data. The offset was checked to be at least
    // 27, so the header fits in.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(data_offset), 0);
    const auto header_bytes = format_header(header);
    std::copy(header_bytes.begin(), header_bytes.end(), bytes.begin());
    std::vector<std::uint8_t> band(static_cast<std::size_t>(width) * layout.block_rows);
    for (int k = 0; k < layout.blocks; ++k) {
        // Rows of the last band below the picture are stored as colour 0.
        std::fill(band.begin(), band.end(), 0);
        const int first = layout.row_of(k);
        // The picture's rows in this band: with height 300, 101 rows a block and first 202, it is
        // 98. The lower clamp covers a band that starts below the picture.
        const int rows = std::clamp(height - first, 0, layout.block_rows);
        if (rows > 0)
            std::copy_n(image.pixels.begin() + static_cast<std::ptrdiff_t>(first) * width,
                        static_cast<std::ptrdiff_t>(rows) * width, band.begin());
        const auto block = pack_block(width, layout.block_rows, band);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    return bytes;
}

namespace {

// The header's image with no pixels set yet.
Image blank_image(const Header& header) {
    // The pixels are allocated from the header's size, so the header must have been checked
    // before.
    Image image;
    image.width = header.right + 1;
    image.height = header.bottom + 1;
    image.palette = header.palette;
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height, 0);
    return image;
}

// Copies the rows of block `k` that belong to the picture into it.
void unpack_into(Image& image, const Layout& layout, int k, std::span<const std::uint8_t> block) {
    const int first = layout.row_of(k);
    // The same count as in encode, so the padding rows are left out. The block must have passed
    // check_block; otherwise unpack_block may return nothing and the rows stay colour 0.
    const int rows = std::clamp(image.height - first, 0, layout.block_rows);
    if (rows == 0) return;
    const auto pixels = unpack_block(block, rows);
    std::copy(pixels.begin(), pixels.end(), image.pixels.begin() + static_cast<std::ptrdiff_t>(first) * image.width);
}

}  // namespace

Decoded decode(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < header_size) {
        return Failure{std::to_string(bytes.size()) + " bytes, less than its 27-byte header"};
    }
    const Header header = parse_header(bytes.first<header_size>());
    // This check also proves that every block lies inside `bytes`; subspan below does not test its
    // bounds.
    if (auto checked = check_header(header, bytes.size()); !checked) return checked.failure();
    const Layout layout = layout_of(header);
    Image image = blank_image(header);
    for (int k = 0; k < layout.blocks; ++k) {
        const auto block =
            bytes.subspan(static_cast<std::size_t>(header.data_offset) + k * layout.block_size, layout.block_size);
        if (auto checked = check_block(block, header, k); !checked) return checked.failure();
        unpack_into(image, layout, k, block);
    }
    return image;
}

// Gives what decode gives for the same bytes, but holds one block at a time instead of the whole
// file.
Decoded read_picture(const std::filesystem::path& file) {
    auto opened = Reader::open(file);
    if (!opened) return opened.failure();
    Reader& reader = *opened;
    const Layout& layout = reader.layout();
    Image image = blank_image(reader.header());
    // Sized to one block, as read_block demands, and used again for each.
    std::vector<std::uint8_t> block(layout.block_size);
    for (int k = 0; k < layout.blocks; ++k) {
        if (auto read = reader.read_block(k, block); !read) return read.failure();
        unpack_into(image, layout, k, block);
    }
    return image;
}

Result<> write_picture(const std::filesystem::path& file, int width, int height, std::span<const std::uint8_t> pixels,
                       const Palette& palette) {
    // Copies the pixels unchecked; encode compares their number with the size, and if it fails the
    // file is not touched.
    Image image{width, height, {pixels.begin(), pixels.end()}, palette};
    const Encoded encoded = encode(image);
    if (!encoded) return Failure{file.string() + ": " + encoded.reason()};
    // A failed write leaves what stood at the path as it was.
    if (auto written = base::write_whole_file(file, *encoded); !written) {
        return Failure{"cannot write " + file.string() + ": " + written.reason()};
    }
    return {};
}

}  // namespace picture_file
