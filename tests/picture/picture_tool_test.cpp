// lavorel-picture: encode and decode round-trip, raw colour numbers, info, and what it refuses.
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/headless/png_io.h"
#include "platform/screen.h"
#include "tests/picture/picture_test_support.h"
#include "tools/picture/picture_commands.h"

namespace {

namespace fs = std::filesystem;
using picture_test::LoaderTest;

int run(std::vector<std::string_view> args) { return run_picture_command(args); }

// The pattern drawn through its palette, as a decode shows it.
platform::RgbImage rgb_pattern(int width, int height) {
    const auto image = picture_test::patterned_image(width, height);
    platform::RgbImage rgb{width, height, {}};
    for (const auto colour : image.pixels) {
        rgb.pixels.push_back(
            platform::hardware_to_rgb(static_cast<std::uint8_t>(image.palette.entries[colour])));
    }
    return rgb;
}

void write_png_or_fail(const fs::path& file, const platform::RgbImage& image) {
    const auto written = platform::write_png(file, image);
    ASSERT_TRUE(written) << written.reason();
}

platform::RgbImage read_png_or_fail(const fs::path& file) {
    auto image = platform::read_png(file);
    EXPECT_TRUE(image) << image.reason();
    return image ? *image : platform::RgbImage{};
}

TEST_F(LoaderTest, EncodeThenDecodeGivesBackTheSamePixels) {
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{13, 7}, std::pair{640, 204}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const auto original = rgb_pattern(width, height);
        write_png_or_fail("in.png", original);
        ASSERT_EQ(run({"encode", "in.png", "out.bgi"}), 0);
        ASSERT_EQ(run({"decode", "out.bgi", "back.png"}), 0);
        const auto back = read_png_or_fail("back.png");
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        EXPECT_EQ(back.pixels, original.pixels);
    }
    // And the file it wrote is one the lesson shows.
    ASSERT_EQ(show("out.bgi", 0), -1);
}

TEST_F(LoaderTest, EncodeTakesTheNearestHardwareColour) {
    // Off by a little from hardware values 0, 63 and 20 (brown).
    write_png_or_fail("near.png", {3, 1, {0x020101, 0xFAFFF0, 0xAA5A05}});
    ASSERT_EQ(run({"encode", "near.png", "near.bgi"}), 0);
    const auto decoded = picture_file::read_picture("near.bgi");
    ASSERT_TRUE(decoded) << decoded.reason();
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(decoded->palette.entries[0], 0);
    EXPECT_EQ(decoded->palette.entries[1], 63);
    EXPECT_EQ(decoded->palette.entries[2], 20);
}

TEST_F(LoaderTest, RawDecodeKeepsColourNumbers) {
    const auto image = picture_test::patterned_image(40, 300);
    picture_test::write_file("pattern.bgi", picture_test::picture_bytes(image));
    ASSERT_EQ(run({"decode", "pattern.bgi", "raw.png", "--raw"}), 0);
    const auto raw = read_png_or_fail("raw.png");
    ASSERT_EQ(raw.pixels.size(), image.pixels.size());
    for (std::size_t i = 0; i < raw.pixels.size(); ++i) {
        ASSERT_EQ(raw.pixels[i], image.pixels[i] * 17u * 0x010101u) << "pixel " << i;
    }
}

TEST_F(LoaderTest, InfoTellsSizeBandsOffsetAndPalette) {
    auto image = picture_test::patterned_image(640, 480);
    image.palette.count = 3;
    image.palette.entries[1] = -1;
    picture_test::write_file("map.bgi", picture_test::picture_bytes(image, 100));
    ::testing::internal::CaptureStdout();
    ASSERT_EQ(run({"info", "map.bgi"}), 0);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(),
              "map.bgi: 640 x 480\n"
              "5 bands of 97 rows: blocks of 31046 bytes, at rows 0 97 194 291 388\n"
              "data offset: 100\n"
              "palette: 3 entries applied: 0 keep 8 - - - - - - - - - - - - -\n");
}

TEST_F(LoaderTest, ToolRefusesWhatItCannotConvert) {
    std::vector<std::uint32_t> seventeen;
    for (std::uint32_t i = 0; i < 17; ++i) seventeen.push_back(i * 0x0F0F0F);
    write_png_or_fail("many.png", {17, 1, seventeen});
    write_png_or_fail("wide.png", {641, 1, std::vector<std::uint32_t>(641, 0)});
    picture_test::write_file("bad.bgi", std::vector<std::uint8_t>(30, 0xFF));

    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {{"encode", "many.png", "out.bgi"}, 2, "many.png has more than 16 colours"},
        {{"encode", "wide.png", "out.bgi"}, 2, "wide.png is 641 x 1, larger than 640 x 480"},
        {{"encode", "absent.png", "out.bgi"}, 2, "absent.png"},
        {{"decode", "bad.bgi", "out.png"}, 2, "bad.bgi: negative size"},
        {{"info", "absent.bgi"}, 2, "absent.bgi: cannot be opened"},
        {{"decode", "bad.bgi"}, 64, "usage: lavorel-picture"},
        {{"decode", "bad.bgi", "out.png", "--rough"}, 64, "usage: lavorel-picture"},
        {{}, 64, "usage: lavorel-picture"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(run(c.args), c.status);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find(c.message), std::string::npos);
    }
    EXPECT_FALSE(fs::exists("out.bgi"));
    EXPECT_FALSE(fs::exists("out.png"));
}

}  // namespace
