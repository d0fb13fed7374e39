// PNG files of RGB pixels through libpng's simplified API, which reports errors without longjmp.
#include "platform/headless/png_io.h"

#include <png.h>

#include <cstring>
#include <new>

#include "platform/file_output.h"

namespace platform {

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
    // Encoded in memory, then written with checked calls: libpng's own file
    // writer removes its output when a write fails, even a device node.
    // With the image checked above, encoding into memory fails only for want
    // of memory: that is the program's out-of-memory end, not a file error.
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&png, nullptr, &size, 0, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        throw std::bad_alloc();
    }
    std::vector<std::uint8_t> encoded(size);
    if (!png_image_write_to_memory(&png, encoded.data(), &size, 0, bytes.data(), 0, nullptr)) {
        png_image_free(&png);
        throw std::bad_alloc();
    }
    encoded.resize(size);
    if (const auto failed = write_whole_file(file, encoded)) {
        return Failure{"cannot write " + file.string() + ": " + *failed};
    }
    return {};
}

Result<RgbImage> read_png(const std::filesystem::path& file) {
    png_image png;
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&png, file.c_str())) {
        Failure failure{file.string() + ": " + png.message};
        png_image_free(&png);
        return failure;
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

}  // namespace platform
