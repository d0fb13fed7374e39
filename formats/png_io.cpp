// PNG files of RGB pixels through libpng's simplified API, which reports errors without longjmp,
// and indexed PNGs, read through libpng's own API so that indices and palette come back as stored.
#include "formats/png_io.h"

#include <png.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <new>

#include "base/file_output.h"

namespace platform {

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

// What the steps of reading an indexed PNG share: plain data only, since
// libpng leaves a step by longjmp when the file is bad.
struct IndexedRead {
    std::FILE* file = nullptr;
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

// Each step sets its own jump point in a frame that holds no object with a
// destructor, so a jump out of libpng skips none.
bool read_indexed_header(png_structp png, png_infop info, IndexedRead& read) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, read.file);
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
Result<> encode_and_write(png_image& png, const void* pixels, const void* colour_map,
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
    if (auto written = write_whole_file(file, encoded); !written) {
        return Failure{"cannot write " + file.string() + ": " + written.reason()};
    }
    return {};
}

}  // namespace

Result<> write_png(const std::filesystem::path& file, const RgbImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return Failure{"image has no pixels or the wrong number of them"};
    }
    std::vector<png_byte> bytes;
    bytes.reserve(image.pixels.size() * 3);
    for (std::uint32_t rgb : image.pixels) {
        bytes.push_back(static_cast<png_byte>(rgb >> 16));
        bytes.push_back(static_cast<png_byte>(rgb >> 8));
        bytes.push_back(static_cast<png_byte>(rgb));
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB;
    return encode_and_write(png, bytes.data(), nullptr, file);
}

Result<RgbImage> read_png(const std::filesystem::path& file, std::optional<PngLimit> limit) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        Failure failure{file.string() + ": " + png.message};
        png_image_free(&png);
        return failure;
    }
    if (!within(png.width, png.height, limit)) {
        png_image_free(&png);
        return Failure{too_large(file, png.width, png.height, *limit)};
    }
    // Read with alpha so that it can be dropped rather than blended onto a background.
    png.format = PNG_FORMAT_RGBA;
    std::vector<png_byte> bytes(PNG_IMAGE_SIZE(png));
    if (!png_image_finish_read(&png, nullptr, bytes.data(), 0, nullptr)) {
        Failure failure{file.string() + ": " + png.message};
        png_image_free(&png);
        return failure;
    }
    RgbImage image;
    image.width = static_cast<int>(png.width);
    image.height = static_cast<int>(png.height);
    image.pixels.reserve(static_cast<std::size_t>(image.width) * image.height);
    for (std::size_t i = 0; i + 3 < bytes.size(); i += 4) {
        image.pixels.push_back(std::uint32_t{bytes[i]} << 16 | std::uint32_t{bytes[i + 1]} << 8 | bytes[i + 2]);
    }
    return image;
}

Result<> write_indexed_png(const std::filesystem::path& file, const IndexedImage& image) {
    if (image.width <= 0 || image.height <= 0 ||
        image.pixels.size() != static_cast<std::size_t>(image.width) * image.height) {
        return Failure{"image has no pixels or the wrong number of them"};
    }
    if (image.palette.empty() || image.palette.size() > 256) {
        return Failure{"a palette of " + std::to_string(image.palette.size()) + " colours, not 1 to 256"};
    }
    for (const std::uint8_t index : image.pixels) {
        if (index >= image.palette.size()) {
            return Failure{"index " + std::to_string(index) + " lies outside the palette"};
        }
    }
    std::vector<png_byte> colours;
    colours.reserve(image.palette.size() * 3);
    for (const std::uint32_t rgb : image.palette) {
        colours.push_back(static_cast<png_byte>(rgb >> 16));
        colours.push_back(static_cast<png_byte>(rgb >> 8));
        colours.push_back(static_cast<png_byte>(rgb));
    }
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGB_COLORMAP;
    png.colormap_entries = static_cast<png_uint_32>(image.palette.size());
    // The simplified writer keeps the colour map as the PNG's palette, in its
    // order.
    return encode_and_write(png, image.pixels.data(), colours.data(), file);
}

Result<std::optional<IndexedImage>> read_indexed_png(const std::filesystem::path& file, std::optional<PngLimit> limit) {
    IndexedRead read;
    read.file = std::fopen(file.c_str(), "rb");
    if (!read.file) {
        return Failure{file.string() + ": " + std::strerror(errno)};
    }
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &read, keep_error, ignore_warning);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const auto finish = [&] {
        png_destroy_read_struct(&png, &info, nullptr);
        std::fclose(read.file);
    };
    if (!info) {
        finish();
        return Failure{file.string() + ": out of memory"};
    }
    if (!read_indexed_header(png, info, read)) {
        finish();
        return Failure{file.string() + ": " + read.message};
    }
    if (read.colour_type != PNG_COLOR_TYPE_PALETTE) {
        finish();
        return std::optional<IndexedImage>{};  // not indexed: read_png reads it
    }
    if (!within(read.width, read.height, limit)) {
        finish();
        return Failure{too_large(file, read.width, read.height, *limit)};
    }
    if (png_get_rowbytes(png, info) != read.width || read.palette_size < 1) {
        finish();
        return Failure{file.string() + ": an indexed PNG of a kind that cannot be read"};
    }

    IndexedImage image;
    image.width = static_cast<int>(read.width);
    image.height = static_cast<int>(read.height);
    for (int i = 0; i < read.palette_size; ++i) {
        const png_color& colour = read.palette[i];
        image.palette.push_back(std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue);
    }
    image.pixels.resize(static_cast<std::size_t>(read.width) * read.height);
    std::vector<png_bytep> rows(read.height);
    for (png_uint_32 y = 0; y < read.height; ++y) rows[y] = &image.pixels[static_cast<std::size_t>(y) * read.width];
    read.rows = rows.data();
    if (!read_indexed_rows(png, info, read)) {
        finish();
        return Failure{file.string() + ": " + read.message};
    }
    finish();
    return std::optional<IndexedImage>{std::move(image)};
}

}  // namespace platform
