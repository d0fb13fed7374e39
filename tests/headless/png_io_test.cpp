// PNG files: a round trip keeps every pixel, alpha is dropped, and failures give a reason.
#include "formats/png_io.h"

#include <png.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

#include <cstring>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using testing::HasSubstr;

using PngFiles = test_support::ScratchFolderTest;

TEST_F(PngFiles, ARoundTripKeepsEveryPixel) {
    formats::RgbImage image{7, 3, {}};
    // The multiplication binds tighter than the mask. Each pixel gets a value of its own with
    // differing red, green and blue bytes, so swapped channels or shifted pixels show up; 7 by 3
    // does the same for swapped sides.
    for (int i = 0; i < 21; ++i) image.pixels.push_back(static_cast<std::uint32_t>(i) * 0x0C1E35u & 0xFFFFFFu);
    // Pixel 0 is black by the formula, and this makes the last one white, so both ends of the
    // range are covered.
    image.pixels[20] = 0xFFFFFF;
    const auto written = formats::write_png(folder_ / "round.png", image);
    ASSERT_TRUE(written) << written.reason();
    const auto back = formats::read_png(folder_ / "round.png");
    ASSERT_TRUE(back) << back.reason();
    EXPECT_EQ(back->width, 7);
    EXPECT_EQ(back->height, 3);
    EXPECT_EQ(back->pixels, image.pixels);
}

TEST_F(PngFiles, AlphaIsDroppedNotBlended) {
    // The first pixel is fully transparent: blending would lose its colour, dropping alpha keeps
    // 200, 10, 20, which is 0xC80A14.
    const unsigned char rgba[] = {200, 10, 20, 0, 1, 2, 3, 128};
    png_image png;
    // libpng's simplified interface wants the structure zeroed and its version set before use.
    std::memset(&png, 0, sizeof png);
    png.version = PNG_IMAGE_VERSION;
    png.width = 2;
    png.height = 1;
    png.format = PNG_FORMAT_RGBA;
    // The zeros ask for no conversion to 8 bits and for rows packed without gaps; the last
    // argument is the colour map, which RGBA has not.
    ASSERT_TRUE(png_image_write_to_file(&png, (folder_ / "alpha.png").c_str(), 0, rgba, 0, nullptr));
    const auto image = formats::read_png(folder_ / "alpha.png");
    ASSERT_TRUE(image) << image.reason();
    EXPECT_THAT(image->pixels, testing::ElementsAre(0xC80A14u, 0x010203u));
}

TEST_F(PngFiles, FailuresSayWhy) {
    const auto missing = formats::read_png(folder_ / "missing.png");
    EXPECT_FALSE(missing);
    EXPECT_THAT(missing.reason(), HasSubstr("missing.png"));

    std::ofstream(folder_ / "text.png") << "this is no picture";
    const auto text = formats::read_png(folder_ / "text.png");
    EXPECT_FALSE(text);
    EXPECT_FALSE(text.reason().empty());

    const formats::RgbImage image{2, 2, {1, 2, 3, 4}};
    const auto unwritable = formats::write_png(folder_ / "no folder" / "out.png", image);
    EXPECT_FALSE(unwritable);
    EXPECT_THAT(unwritable.reason(), HasSubstr("out.png"));

    // Three pixels for a 2 by 2 picture: the write must be refused, and no file may remain under
    // that name.
    const formats::RgbImage short_of_pixels{2, 2, {1, 2, 3}};
    const auto short_one = formats::write_png(folder_ / "short.png", short_of_pixels);
    EXPECT_FALSE(short_one);
    EXPECT_FALSE(short_one.reason().empty());
    EXPECT_FALSE(fs::exists(folder_ / "short.png"));
}

}  // namespace
