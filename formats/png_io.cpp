// PNG files of RGB pixels through libpng's simplified API, which reports errors without longjmp,
// and indexed PNGs, read through libpng's own API so that indices and palette come back as stored.
#include "formats/png_io.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/file_input.h"
#include "base/file_output.h"

namespace formats {

namespace {

bool within(std::uint32_t width, std::uint32_t height, const std::optional<PngLimit>& limit) {
    return !limit ||
           (width <= static_cast<std::uint32_t>(limit->width) && height <= static_cast<std::uint32_t>(limit->height));
}

std::string too_large(const std::filesystem::path& file, std::uint32_t width, std::uint32_t height,
                      const PngLimit& limit) {
    return file.string() + " is " + std::to_string(width) + " x " + std::to_string(height) + ", larger than " +
           std::to_string(limit.width) + " x " + std::to_string(limit.height);
}

// The most a PNG file may hold beyond what its pixels need: room for the
// metadata an editor writes, and far less than a chunk bomb.
constexpr std::size_t png_metadata_allowance = 1024 * 1024;
// Larger files are not read at all, whatever their header says.
constexpr std::size_t png_file_limit = 64 * 1024 * 1024;

std::uint32_t big_endian(const std::uint8_t* bytes) {
    return std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 | std::uint32_t{bytes[2]} << 8 | bytes[3];
}

// The bytes of a PNG file with only the chunks its pixels need: its header,
// palette, transparency and image data. Text, profiles and every other
// ancillary chunk are dropped unread, so that none is ever inflated (a file
// of many compressed text chunks would otherwise cost gigabytes), and the
// whole file may be no larger than its pixels can need. The reason, naming
// the file, for anything else; libpng checks what is kept.
base::Result<std::vector<std::uint8_t>> essential_png(const std::filesystem::path& file,
                                                      const std::optional<PngLimit>& limit) {
    const auto read = base::read_regular_file(file, png_file_limit);
    if (!read) return read.failure();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(read->data());
    const std::size_t size = read->size();
    static constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    if (size < 8 + 25 || std::memcmp(bytes, signature, 8) != 0 || std::memcmp(bytes + 12, "IHDR", 4) != 0) {
        return base::Failure{file.string() + ": not a PNG file"};
    }
    const std::uint32_t width = big_endian(bytes + 16);
    const std::uint32_t height = big_endian(bytes + 20);
    if (limit && !within(width, height, limit)) return base::Failure{too_large(file, width, height, *limit)};
    // At most 8 bytes a pixel (16-bit RGBA) and a filter byte a row, stored
    // deflated: a little more than that when it does not compress.
    const std::uint64_t raw = (std::uint64_t{width} * 8 + 1) * height;
    if (size > raw + raw / 8 + png_metadata_allowance) {
        return base::Failure{file.string() + ": " + std::to_string(size) + " bytes, more than a " +
                             std::to_string(width) + " x " + std::to_string(height) + " PNG can need"};
    }
    std::vector<std::uint8_t> kept(bytes, bytes + 8);
    for (std::size_t at = 8; at < size;) {
        if (size - at < 12) return base::Failure{file.string() + ": the file ends inside a chunk"};
        const std::uint32_t length = big_endian(bytes + at);
        if (length > size - at - 12) return base::Failure{file.string() + ": the file ends inside a chunk"};
        const std::string_view type(reinterpret_cast<const char*>(bytes + at + 4), 4);
        const bool critical = (type[0] & 0x20) == 0;
        if (critical || type == "tRNS") kept.insert(kept.end(), bytes + at, bytes + at + 12 + length);
        at += 12 + std::size_t{length};
        if (type == "IEND") break;
    }
    return kept;
}

// libpng's reader over bytes in memory.
struct MemoryInput {
    const std::vector<std::uint8_t>* bytes = nullptr;
    std::size_t offset = 0;
};

// What the steps of reading an indexed PNG share: plain data only, since
// libpng leaves a step by longjmp when the file is bad.
struct IndexedRead {
    MemoryInput input;
    char message[256] = "";
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    int bit_depth = 0;
    int colour_type = 0;
    png_colorp palette = nullptr;
    int palette_size = 0;
    png_bytepp rows = nullptr;
};

void keep_error(png_structp png, png_const_charp message) {
    auto* read = static_cast<IndexedRead*>(png_get_error_ptr(png));
    std::snprintf(read->message, sizeof read->message, "%s", message);
    png_longjmp(png, 1);
}

void ignore_warning(png_structp, png_const_charp) {}

void read_from_memory(png_structp png, png_bytep out, png_size_t size) {
    auto* read = static_cast<IndexedRead*>(png_get_io_ptr(png));
    MemoryInput& input = read->input;
    if (size > input.bytes->size() - input.offset) png_error(png, "the file ends early");
    std::memcpy(out, input.bytes->data() + input.offset, size);
    input.offset += size;
}

// Each step sets its own jump point in a frame that holds no object with a
// destructor, so a jump out of libpng skips none.
bool read_indexed_header(png_structp png, png_infop info, IndexedRead& read) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &read, read_from_memory);
    png_read_info(png, info);
    png_get_IHDR(png, info, &read.width, &read.height, &read.bit_depth, &read.colour_type, nullptr, nullptr, nullptr);
    if (read.colour_type != PNG_COLOR_TYPE_PALETTE) return true;
    png_get_PLTE(png, info, &read.palette, &read.palette_size);
    if (read.bit_depth < 8) png_set_packing(png);  // one byte per index
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool read_indexed_rows(png_structp png, png_infop info, IndexedRead& read) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, read.rows);
    png_read_end(png, info);
    return true;
}

// Encodes `png` (its header filled in) into memory, then writes the bytes
// with checked calls: libpng's own file writer removes its output when a
// write fails, even a device node. With the image checked by the caller,
// encoding fails only for want of memory: that is the program's out-of-memory
// end, not a file error.
base::Result<> encode_and_write(png_image& png, const void* pixels, const void* colour_map,
                                const std::filesystem::path& file) {
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, pixels, 0, colour_map)) {
        png_image_free(&png);
        throw std::bad_alloc();
    }
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, pixels, 0, colour_map)) {
        png_image_free(&png);
        throw std::bad_alloc();
    }
    encoded.resize(size);
    if (auto written = base::write_whole_file(file, encoded); !written) {
        return base::Failure{"cannot write " + file.string() + ": " + written.reason()};
    }
    return {};
}

// 0xRRGGBB from its three bytes, and back: pixels and palettes are kept packed.
std::uint32_t packed_rgb(std::uint8_t red, std::uint8_t green, std::uint8_t blue) {
    return std::uint32_t{red} << 16 | std::uint32_t{green} << 8 | blue;
}

std::vector<png_byte> rgb_bytes(const std::vector<std::uint32_t>& colours) {
    std::vector<png_byte> bytes;
    bytes.reserve(colours.size() * 3);
    for (const std::uint32_t rgb : colours) {
        bytes.push_back(static_cast<png_byte>(rgb >> 16));
        bytes.push_back(static_cast<png_byte>(rgb >> 8));
        bytes.push_back(static_cast<png_byte>(rgb));
    }
    return bytes;
}

// The simplified API's description of a picture about to be written.
png_image image_to_write(int width, int height, png_uint_32 format) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(width);
    png.height = static_cast<png_uint_32>(height);
    png.format = format;
    return png;
}

}  // namespace

base::Result<> write_png(const std::filesystem::path& file, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return base::Failure{"image has no pixels or the wrong number of them"};
    }
    const std::vector<png_byte> bytes = rgb_bytes(image.pixels);
    png_image png = image_to_write(image.width, image.height, PNG_FORMAT_RGB);
    return encode_and_write(png, bytes.data(), nullptr, file);
}

base::Result<RgbImage> read_png(const std::filesystem::path& file, std::optional<PngLimit> limit) {
    const auto essential = essential_png(file, limit);
    if (!essential) return essential.failure();
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&png, essential->data(), essential->size())) {
        base::Failure failure{file.string() + ": " + png.message};
        png_image_free(&png);
        return failure;
    }
    if (!within(png.width, png.height, limit)) {
        png_image_free(&png);
        return base::Failure{too_large(file, png.width, png.height, *limit)};
    }
    // Read with alpha so that it can be dropped rather than blended onto a background.
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        base::Failure failure{file.string() + ": " + png.message};
        png_image_free(&png);
        return failure;
    }
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        image.pixels.push_back(packed_rgb(bytes[i], bytes[i + 1], bytes[i + 2]));
    }
    return image;
}

base::Result<> write_indexed_png(const std::filesystem::path& file, const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return base::Failure{"image has no pixels or the wrong number of them"};
    }
    if (image.palette.empty() || image.palette.size() > 256) {
        return base::Failure{"a palette of " + std::to_string(image.palette.size()) + " colours, not 1 to 256"};
    }
    for (const std::uint8_t index : image.pixels) {
        if (index >= image.palette.size()) {
            return base::Failure{"index " + std::to_string(index) + " lies outside the palette"};
        }
    }
    const std::vector<png_byte> colours = rgb_bytes(image.palette);
    png_image png = image_to_write(image.width, image.height, PNG_FORMAT_RGB_COLORMAP);
    png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
    // The simplified writer keeps the colour map as the PNG's palette, in its
    // order.
    return encode_and_write(png, image.pixels.data(), colours.data(), file);
}

base::Result<std::optional<IndexedImage>> read_indexed_png(const std::filesystem::path& file,
                                                           std::optional<PngLimit> limit) {
    const auto bytes = essential_png(file, limit);
    if (!bytes) return bytes.failure();
    IndexedRead read;
    read.input.bytes = &*bytes;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, keep_error, ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const auto finish = [&] { png_destroy_read_struct(&png, &info, nullptr); };
    if (!info) {
        finish();
        return base::Failure{file.string() + ": out of memory"};
    }
    if (!read_indexed_header(png, info, read)) {
        finish();
        return base::Failure{file.string() + ": " + read.message};
    }
    if (read.colour_type != PNG_COLOR_TYPE_PALETTE) {
        finish();
        return std::optional<IndexedImage>{};  // not indexed: read_png reads it
    }
    if (!within(read.width, read.height, limit)) {
        finish();
        return base::Failure{too_large(file, read.width, read.height, *limit)};
    }
    if (png_get_rowbytes(png, info) != read.width || read.palette_size < 1) {
        finish();
        return base::Failure{file.string() + ": an indexed PNG of a kind that cannot be read"};
    }

    IndexedImage image;
    image.width = static_cast<int>(read.width);
    image.height = static_cast<int>(read.height);
    for (int i = 0; i < read.palette_size; ++i) {
        const png_color& colour = read.palette[i];
        image.palette.push_back(packed_rgb(colour.red, colour.green, colour.blue));
    }
    image.pixels.resize(static_cast<std::size_t>(read.width) * read.height);
    std::vector<png_bytep> rows(read.height);
    for (png_uint_32 y = 0; y < read.height; ++y) rows[y] = &image.pixels[static_cast<std::size_t>(y) * read.width];
    read.rows = rows.data();
    if (!read_indexed_rows(png, info, read)) {
        finish();
        return base::Failure{file.string() + ": " + read.message};
    }
    finish();
    // libpng takes an index past the palette as it stands; it names no colour.
    for (std::size_t i = 0; i < image.pixels.size(); ++i) {
        if (image.pixels[i] >= image.palette.size()) {
            return base::Failure{file.string() + ": the pixel at x " + std::to_string(i % read.width) + ", y " +
                                 std::to_string(i / read.width) + " is index " + std::to_string(image.pixels[i]) +
                                 ", past the palette's " + std::to_string(image.palette.size()) + " colours"};
        }
    }
    return std::optional<IndexedImage>{std::move(image)};
}

}  // namespace formats
