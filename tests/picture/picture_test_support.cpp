// Helpers for the picture tests.
#include "tests/picture/picture_test_support.h"

#include <unistd.h>

#include <cstdio>

#include "frame/image_block.h"
#include "frame/picture.h"
#include "base/exit.h"
#include "graphics/graphics.h"

namespace picture_test {

picture_file::Image patterned_image(int width, int height) {
    picture_file::Image image{width, height, {}, distinct_palette(0)};
    image.pixels.resize(static_cast<std::size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The product term bends the pattern so that it is no plain diagonal: pixel (5, 1) is
            // (35 + 3 + 1) % 16 = 7.
            image.pixels[static_cast<std::size_t>(y) * width + x] =
                static_cast<std::uint8_t>((x * 7 + y * 3 + (x * y) / 5) % 16);
        }
    }
    return image;
}

picture_file::Palette distinct_palette(int seed) {
    std::array<std::uint8_t, 16> hardware{};
    // Steps of 4 over 16 entries span exactly 64 values, so no two coincide for a seed of 0 or
    // more. Seed 0 gives 0, 4, 8 up to 60.
    for (int i = 0; i < 16; ++i) hardware[i] = static_cast<std::uint8_t>((i * 4 + seed) % 64);
    return picture_file::full_palette(hardware);
}

std::vector<std::uint8_t> picture_bytes(const picture_file::Image& image, std::int32_t data_offset) {
    picture_file::Encoded encoded = picture_file::encode(image, data_offset);
    // An ASSERT cannot be used in a function that returns a value, so a failure is recorded and an
    // empty vector returned.
    EXPECT_TRUE(encoded) << encoded.reason();
    if (!encoded) return {};
    return std::move(*encoded);
}

void write_file(const std::filesystem::path& file, std::span<const std::uint8_t> bytes) {
    std::FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr) << file;
    // An empty span may hold a null pointer, which must not reach fwrite.
    if (!bytes.empty()) {
        ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), out), bytes.size());
    }
    std::fclose(out);
}

void LoaderTest::SetUp() {
    scratch_.enter();
    platform::install_backend(&backend);
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

void LoaderTest::TearDown() {
    // Ends any allocation failure a test has set up. The backend is a member of the fixture, so it
    // is uninstalled before it is destroyed.
    fail_allocations_after(-1);
    platform::install_backend(nullptr);
}

int LoaderTest::show(const std::string& name, int top) {
    picture_name = name.c_str();
    picture_top = static_cast<std::int16_t>(top);
    // The loader gives up by throwing, which lets the test read the status and go on.
    try {
        ShowBGI();
    } catch (const base::ProgramExit& exit) {
        return exit.status;
    }
    return -1;
}

}  // namespace picture_test
