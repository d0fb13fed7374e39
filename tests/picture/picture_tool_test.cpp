// lavorel-picture: encode and decode round-trip, raw colour numbers, info, and what it refuses.
#include <algorithm>
#include <array>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <sys/stat.h>
#include <zlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "formats/png_io.h"
#include "platform/screen.h"
#include "tests/picture/picture_test_support.h"
#include "tests/support/child_process.h"
#include "tools/picture/picture_commands.h"
#include "tests/support/files.h"

namespace {

namespace fs = std::filesystem;
using picture_test::LoaderTest;

// Runs the command inside the test process, so relative names resolve in the scratch folder and
// its output can be captured. The arguments start at the command word, without a program name. The
// result is the exit status: 0 for success, 2 for input that is refused and 64 for a wrong command
// line.
int run(std::vector<std::string_view> args) { return run_picture_command(args); }

// The lesson's pictures are taken from the build folder, since each test runs in a scratch
// directory that starts out empty.
const fs::path built_data = fs::path(LAVOREL_BINARY_DIR) / "bin" / "data";
constexpr const char* lesson_pictures[] = {"world2.bgi",   "gtlakes.bgi", "miss.bgi",    "hunter.bgi", "deer.bgi",
                                           "deaddeer.bgi", "vorel.bgi",   "deadvor.bgi", "fort.bgi"};

// Returns an empty image after a failure, so the caller's comparisons can still run without
// touching a missing result.
picture_file::Image read_picture_or_fail(const fs::path& file) {
    const auto decoded = picture_file::read_picture(file);
    EXPECT_TRUE(decoded) << file << ": " << decoded.reason();
    return decoded ? *decoded : picture_file::Image{};
}

// The colours a fresh screen shows for the picture's colour numbers.
std::vector<std::uint32_t> shown_colours(const picture_file::Palette& palette) {
    std::vector<std::uint32_t> colours;
    for (int i = 0; i < 16; ++i) {
        // An entry counts only when it lies below the count and is not negative; otherwise the
        // standard colour stays. With count 3 and entry 1 at -1, only numbers 0 and 2 take the
        // picture's colours. The count is capped at 16 so that a larger one cannot index past the
        // array.
        const bool applied = i < std::min<int>(palette.count, 16) && palette.entries[i] >= 0;
        colours.push_back(platform::hardware_to_rgb(applied ? static_cast<std::uint8_t>(palette.entries[i])
                                                            : platform::default_palette[i]));
    }
    return colours;
}

// Palettes are compared by the colours they show, not by their entries. An entry of -1 and one
// that spells out the standard colour differ as data but look the same, and a trip through a PNG
// may turn the first into the second.
void expect_same_picture(const picture_file::Image& back, const picture_file::Image& before) {
    EXPECT_EQ(back.width, before.width);
    EXPECT_EQ(back.height, before.height);
    EXPECT_EQ(shown_colours(back.palette), shown_colours(before.palette));
    // Comparing inside EXPECT_TRUE keeps a failure from printing both pixel vectors, up to 307200
    // numbers each.
    EXPECT_TRUE(back.pixels == before.pixels) << "the colour numbers differ";
}

// Stderr of one command, with its status.
std::string stderr_of(std::vector<std::string_view> args, int& status) {
    ::testing::internal::CaptureStderr();
    // The status goes out through the reference because the return value is the captured text.
    // Capturing must be ended after the command, so nothing may return between the two.
    status = run(std::move(args));
    return ::testing::internal::GetCapturedStderr();
}

std::size_t count_of(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    // The search resumes one character after each match, so overlapping matches count too: "aa" is
    // found twice in "aaa".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++count;
    return count;
}

// The pattern drawn through its palette, as a decode shows it.
formats::RgbImage rgb_pattern(int width, int height) {
    const auto image = picture_test::patterned_image(width, height);
    formats::RgbImage rgb{width, height, {}};
    for (const auto colour : image.pixels) {
        // The cast is sound because patterned_image fills the palette with seed 0, so its entries
        // run from 0 to 60 and none is -1.
        rgb.pixels.push_back(platform::hardware_to_rgb(static_cast<std::uint8_t>(image.palette.entries[colour])));
    }
    return rgb;
}

void write_png_or_fail(const fs::path& file, const formats::RgbImage& image) {
    const auto written = formats::write_png(file, image);
    // ASSERT leaves only this helper. The calling test goes on and fails again where it uses the
    // file.
    ASSERT_TRUE(written) << written.reason();
}

formats::RgbImage read_png_or_fail(const fs::path& file) {
    auto image = formats::read_png(file);
    EXPECT_TRUE(image) << image.reason();
    return image ? *image : formats::RgbImage{};
}

TEST_F(LoaderTest, EncodeThenDecodeGivesBackTheSamePixels) {
    // The sizes cover a picture in five bands, a width that is no multiple of 8, and the largest
    // full-width picture in one piece.
    for (const auto& [width, height] : {std::pair{640, 480}, std::pair{13, 7}, std::pair{640, 204}}) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const auto before = rgb_pattern(width, height);
        write_png_or_fail("in.png", before);
        ASSERT_EQ(run({"encode", "in.png", "out.bgi"}), 0);
        ASSERT_EQ(run({"decode", "out.bgi", "back.png"}), 0);
        const auto back = read_png_or_fail("back.png");
        EXPECT_EQ(back.width, width);
        EXPECT_EQ(back.height, height);
        // Only colours are compared here, since an RGB PNG carries no colour numbers and the
        // encoder has to assign its own.
        EXPECT_EQ(back.pixels, before.pixels);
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
    // Numbers are given in the order the colours first appear, so three pixels of three colours
    // become 0, 1 and 2, and their hardware values land in the palette entries of the same
    // numbers.
    EXPECT_EQ(decoded->pixels, (std::vector<std::uint8_t>{0, 1, 2}));
    EXPECT_EQ(decoded->palette.entries[0], 0);
    EXPECT_EQ(decoded->palette.entries[1], 63);
    EXPECT_EQ(decoded->palette.entries[2], 20);
}

TEST_F(LoaderTest, RawDecodeKeepsColourNumbers) {
    // 300 rows is above the limit of 281 for one piece, so the raw decode also has to join five
    // bands.
    const auto image = picture_test::patterned_image(40, 300);
    picture_test::write_file("pattern.bgi", picture_test::picture_bytes(image));
    ASSERT_EQ(run({"decode", "pattern.bgi", "raw.png", "--raw"}), 0);
    const auto raw = read_png_or_fail("raw.png");
    ASSERT_EQ(raw.pixels.size(), image.pixels.size());
    for (std::size_t i = 0; i < raw.pixels.size(); ++i) {
        // Number n becomes the grey level n * 17 in all three channels, which spreads 0 to 15 over
        // 0 to 255: number 10 gives 170, or 0xAAAAAA, and 15 gives white. ASSERT stops at the
        // first wrong pixel instead of reporting thousands.
        ASSERT_EQ(raw.pixels[i], image.pixels[i] * 17u * 0x010101u) << "pixel " << i;
    }
}

TEST_F(LoaderTest, InfoTellsSizeBandsOffsetAndPalette) {
    auto image = picture_test::patterned_image(640, 480);
    // The count and the -1 give the palette line its three kinds of entry: values 0 and 8 for
    // entries 0 and 2, "keep" for entry 1, and a dash for each of the 13 entries past the count.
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
    // The last grey is 16 * 0x0F = 0xF0 per channel, so no channel overflows into the next and all
    // 17 colours differ, one more than a picture can number.
    for (std::uint32_t i = 0; i < 17; ++i) seventeen.push_back(i * 0x0F0F0F);
    write_png_or_fail("many.png", {17, 1, seventeen});
    write_png_or_fail("wide.png", {641, 1, std::vector<std::uint32_t>(641, 0)});
    // Thirty bytes are enough to fill the header fields, which end at byte 26. With every byte
    // 0xFF the last column and row both read as -1, so the file is refused for its size and not
    // for being short.
    picture_test::write_file("bad.bgi", std::vector<std::uint8_t>(30, 0xFF));

    struct Case {
        std::vector<std::string_view> args;
        int status;
        const char* message;
    };
    // Status 2 goes with a file that cannot be used, and the message names it. Status 64 goes with
    // the command line itself: a missing output name, an unknown option or no command at all.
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
    // out.bgi and out.png are the output names of all the cases, so one check at the end shows
    // that no refused command left a file behind.
    EXPECT_FALSE(fs::exists("out.bgi"));
    EXPECT_FALSE(fs::exists("out.png"));
}

TEST_F(LoaderTest, DecodeThenEncodeGivesEveryLessonPictureBackUnchanged) {
    for (const char* name : lesson_pictures) {
        SCOPED_TRACE(name);
        const fs::path built_file = built_data / name;
        const auto before = read_picture_or_fail(built_file);
        ASSERT_EQ(run({"decode", built_file.c_str(), "picture.png"}), 0);

        // An indexed PNG: index n is colour number n, its palette the picture's colours in that order.
        const auto read = formats::read_indexed_png("picture.png");
        // The result has two layers: the outer one fails when the file cannot be read, and the
        // inner one is empty when the PNG is readable but not indexed. Both must be checked before
        // png is used.
        ASSERT_TRUE(read) << read.reason();
        const auto& png = *read;
        ASSERT_TRUE(png) << "not an indexed PNG";
        // The PNG's palette must hold all 16 colours, with the standard one wherever the picture
        // applies no entry.
        EXPECT_EQ(png->palette, shown_colours(before.palette));
        EXPECT_TRUE(png->pixels == before.pixels) << "the PNG's indices are not the colour numbers";

        // No option is needed on the way back: the indices of an indexed PNG are taken as the
        // colour numbers, so numbers survive even where two entries show one colour.
        ASSERT_EQ(run({"encode", "picture.png", "back.bgi"}), 0);
        expect_same_picture(read_picture_or_fail("back.bgi"), before);
    }
}

TEST_F(LoaderTest, EncodeOfAnIndexedPngKeepsIndexAndPaletteEvenWhereColoursRepeat) {
    // Index 3 comes first and entries 1 and 2 are the same black: numbering by
    // colour would reorder and merge them.
    formats::IndexedImage png{4, 2, {0xFFFFFF, 0x000000, 0x000000, 0xAA5500, 0x55FF55}, {3, 2, 1, 0, 4, 4, 2, 3}};
    const auto written = formats::write_indexed_png("indexed.png", png);
    ASSERT_TRUE(written) << written.reason();
    ASSERT_EQ(run({"encode", "indexed.png", "indexed.bgi"}), 0);
    const auto picture = read_picture_or_fail("indexed.bgi");
    EXPECT_EQ(picture.pixels, png.pixels);
    // The count is 16 although the PNG has five colours, because the encoder writes a full
    // palette.
    EXPECT_EQ(picture.palette.count, 16);
    // White is hardware value 63, both blacks are 0, 0xAA5500 is brown at 20 and 0x55FF55 is 58.
    // The repeated 0 shows that entries 1 and 2 were not merged.
    const std::array<int, 5> hardware{63, 0, 0, 20, 58};
    for (int i = 0; i < 5; ++i) EXPECT_EQ(picture.palette.entries[i], hardware[i]) << "entry " << i;
    // The entries the PNG lacks keep the standard colours.
    EXPECT_EQ(picture.palette.entries[15], platform::default_palette[15]);

    // An index no picture has is refused, naming the pixel.
    png.palette.resize(20, 0x123456);
    // Index 17 lies inside the palette, just enlarged to 20 colours, so the PNG itself is valid
    // and only the picture's limit of 16 numbers refuses it. Pixel 5 of a row 4 wide is (1, 1).
    png.pixels[5] = 17;
    const auto seventeen = formats::write_indexed_png("seventeen.png", png);
    ASSERT_TRUE(seventeen) << seventeen.reason();
    int status = 0;
    EXPECT_THAT(stderr_of({"encode", "seventeen.png", "seventeen.bgi"}, status),
                testing::HasSubstr("seventeen.png: the pixel at (1, 1) is index 17"));
    EXPECT_EQ(status, 2);
    EXPECT_FALSE(fs::exists("seventeen.bgi"));
}

TEST_F(LoaderTest, RawDecodeIsReadBackByRawEncode) {
    const fs::path world = built_data / "world2.bgi";
    const auto before = read_picture_or_fail(world);
    ASSERT_EQ(run({"decode", world.c_str(), "raw.png", "--raw"}), 0);

    // A raw PNG holds numbers as greys and has lost the picture's colours. They come back from the
    // file named after --palette-from, here the original picture.
    ASSERT_EQ(run({"encode", "raw.png", "same.bgi", "--raw", "--palette-from", world.c_str()}), 0);
    expect_same_picture(read_picture_or_fail("same.bgi"), before);

    // Without a picture to take the palette from, the numbers keep the standard colours.
    ASSERT_EQ(run({"encode", "raw.png", "standard.bgi", "--raw"}), 0);
    const auto standard = read_picture_or_fail("standard.bgi");
    EXPECT_TRUE(standard.pixels == before.pixels);
    EXPECT_EQ(shown_colours(standard.palette), shown_colours(picture_file::full_palette(platform::default_palette)));

    // A pixel that is no grey level n * 17 is no colour number.
    write_png_or_fail("off.png", {2, 1, {0x111111, 0x121212}});
    // 0x11 is 17, so the first pixel is number 1; 0x12 is 18, which no number gives, so the second
    // pixel is the one reported.
    int status = 0;
    EXPECT_THAT(stderr_of({"encode", "off.png", "off.bgi", "--raw"}, status),
                testing::HasSubstr("off.png: the pixel at (1, 0) is #121212"));
    EXPECT_EQ(status, 2);
}

TEST_F(LoaderTest, PaletteFromNumbersAnRgbPngAfterAPicture) {
    auto image = picture_test::patterned_image(32, 8);
    image.palette.entries[9] = image.palette.entries[4];  // two numbers that show one colour
    picture_test::write_file("model.bgi", picture_test::picture_bytes(image));
    const auto colours = shown_colours(image.palette);
    // The PNG's colours appear in another order than the numbers.
    formats::RgbImage rgb{32, 8, {}};
    // The colours run from number 15 down to 0, so numbering them by first appearance would give
    // 15 the number 0 and fail the check below.
    for (int i = 0; i < 32 * 8; ++i) rgb.pixels.push_back(colours[15 - i % 16]);
    write_png_or_fail("painted.png", rgb);

    ASSERT_EQ(run({"encode", "painted.png", "painted.bgi", "--palette-from", "model.bgi"}), 0);
    const auto painted = read_picture_or_fail("painted.bgi");
    for (int i = 0; i < 32 * 8; ++i) {
        const int number = 15 - i % 16;
        // Numbers 4 and 9 show the same colour and an RGB pixel cannot tell them apart, so the
        // lower number wins. Pixel 6 was painted with colour 9 (15 - 6) and comes back as 4.
        ASSERT_EQ(painted.pixels[i], number == 9 ? 4 : number) << "pixel " << i;
    }
    // The model's palette is taken over whole, including entry 9, which no pixel uses any more.
    EXPECT_EQ(painted.palette.entries, image.palette.entries);

    // Pixel 40 of a picture 32 wide is column 8 of row 1.
    rgb.pixels[40] = 0x123456;
    write_png_or_fail("stray.png", rgb);
    int status = 0;
    EXPECT_THAT(stderr_of({"encode", "stray.png", "stray.bgi", "--palette-from", "model.bgi"}, status),
                testing::HasSubstr("stray.png: the colour #123456 at (8, 1) is none of the 16 colours of model.bgi"));
    EXPECT_EQ(status, 2);
}

TEST_F(LoaderTest, InfoReadsEveryBlockAndFailsAsTheLoaderDoes) {
    struct Case {
        int width, height, block;  // the block whose width word is made wrong
    };
    // The first case damages the only block of a one-piece picture, the second the fourth of five
    // bands. A command that looked only at the header or at the first block would miss the second.
    for (const Case c : {Case{40, 100, 0}, Case{640, 480, 3}}) {
        SCOPED_TRACE(std::to_string(c.height) + " rows, block " + std::to_string(c.block));
        const auto image = picture_test::patterned_image(c.width, c.height);
        auto bytes = picture_test::picture_bytes(image);
        const std::size_t block_size =
            picture_file::layout_of(picture_file::parse_header(std::span(bytes).first<picture_file::header_size>()))
                .block_size;
        // Adds one to the first byte of the chosen block. In the banded case that is 3 * 31046 =
        // 93138 bytes behind the header.
        bytes[picture_file::header_size + c.block * block_size] += 1;
        picture_test::write_file("damaged.bgi", bytes);
        // The expected reason comes from the codec, so the tool has to pass it on word for word.
        // The check that follows makes sure the damage was noticed at all, or the comparison below
        // would mean nothing.
        const std::string reason = picture_file::read_picture("damaged.bgi").reason();
        ASSERT_FALSE(reason.empty());

        ::testing::internal::CaptureStdout();
        int status = 0;
        const std::string err = stderr_of({"info", "damaged.bgi"}, status);
        // Standard output must stay empty, so info may not print the size or the bands before
        // every block has been read.
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
        EXPECT_EQ(status, 2);
        EXPECT_EQ(err, "lavorel-picture: damaged.bgi: " + reason + "\n");
        EXPECT_NE(show("damaged.bgi", 0), -1) << "the loader takes it";
    }
}

// A PNG built chunk by chunk, each with its length and check sum.
class PngBytes {
public:
    PngBytes() : bytes_{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'} {}
    PngBytes& chunk(const char* type, const std::vector<std::uint8_t>& data) {
        // PNG numbers are big-endian, so the highest byte goes first. The length counts the data
        // alone, without the type or the check sum.
        for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(data.size() >> shift));
        std::vector<std::uint8_t> body(type, type + 4);
        body.insert(body.end(), data.begin(), data.end());
        // The check sum covers the type and the data but not the length, which is why the two are
        // joined in body first.
        const std::uint32_t crc = crc32(0, body.data(), static_cast<uInt>(body.size()));
        bytes_.insert(bytes_.end(), body.begin(), body.end());
        for (int shift = 24; shift >= 0; shift -= 8) bytes_.push_back(static_cast<std::uint8_t>(crc >> shift));
        return *this;
    }
    PngBytes& header(std::uint32_t width, std::uint32_t height, bool indexed) {
        std::vector<std::uint8_t> data;
        for (const std::uint32_t value : {width, height}) {
            for (int shift = 24; shift >= 0; shift -= 8) data.push_back(static_cast<std::uint8_t>(value >> shift));
        }
        // The rest of IHDR is a bit depth of 8, colour type 3 for indexed or 2 for RGB, then the
        // standard compression, the standard filtering and no interlacing.
        data.insert(data.end(), {8, static_cast<std::uint8_t>(indexed ? 3 : 2), 0, 0, 0});
        return chunk("IHDR", data);
    }
    const std::vector<std::uint8_t>& bytes() const { return bytes_; }

private:
    std::vector<std::uint8_t> bytes_;
};

std::vector<std::uint8_t> deflated(const std::vector<std::uint8_t>& data) {
    // compressBound gives the largest size the result can have. compress2 then stores the real
    // size in the same variable, and the buffer is cut down to it.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    std::vector<std::uint8_t> out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), static_cast<uLong>(data.size()), 9), Z_OK);
    out.resize(size);
    return out;
}

// A PNG of signature, IHDR, PLTE for an indexed one, a few bytes of IDAT and IEND.
std::vector<std::uint8_t> png_claiming(std::uint32_t width, std::uint32_t height, bool indexed) {
    PngBytes png;
    png.header(width, height, indexed);
    if (indexed) png.chunk("PLTE", {0, 0, 0, 255, 255, 255});
    // The pixel data is a few bytes whatever size the header claims, so a test can claim a huge
    // picture without building one.
    return png.chunk("IDAT", {0x78, 0x9C, 0x03, 0x00}).chunk("IEND", {}).bytes();
}

// An indexed 64 x 48 PNG of colours 0 and 1 with `bombs` zTXt chunks before its
// pixels, each of 8 MB of text deflated to a few kilobytes.
std::vector<std::uint8_t> text_bomb(int bombs) {
    PngBytes png;
    png.header(64, 48, true).chunk("PLTE", {0, 0, 0, 255, 255, 255});
    // A zTXt chunk starts with its keyword, a zero that ends it, and a zero for the compression
    // method; the deflated text follows.
    std::vector<std::uint8_t> text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0, 0};
    const auto bomb = deflated(std::vector<std::uint8_t>(8 * 1024 * 1024, 'A'));
    text.insert(text.end(), bomb.begin(), bomb.end());
    // The text is deflated once and the same bytes go into every chunk, so even 1100 chunks are
    // cheap to build.
    for (int i = 0; i < bombs; ++i) png.chunk("zTXt", text);
    std::vector<std::uint8_t> rows;
    for (int y = 0; y < 48; ++y) {
        // Each row starts with its filter byte, so 64 pixels take 65 bytes before deflating.
        rows.push_back(0);  // no filter
        for (int x = 0; x < 64; ++x) rows.push_back(static_cast<std::uint8_t>((x + y) % 2));
    }
    return png.chunk("IDAT", deflated(rows)).chunk("IEND", {}).bytes();
}

TEST_F(LoaderTest, TextChunksAreNeverInflatedAndABombIsRefusedUnderATightMemoryLimit) {
    // 1,100 chunks (8.6 MB, 8.8 GB inflated) is far more than 64 x 48 pixels
    // can need: refused unread. 100 (0.8 MB, 800 MB inflated) is skipped and
    // the picture encoded, within a 300 MB address space.
    picture_test::write_file("bomb.png", text_bomb(1100));
    picture_test::write_file("small_bomb.png", text_bomb(100));
    // The built program runs as a child process, so the memory limit binds the tool alone and its
    // peak can be measured apart from the test's own memory.
    const fs::path tool = fs::path(LAVOREL_BINARY_DIR) / "bin" / "lavorel-picture";
    struct Case {
        const char* png;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"bomb.png", 2, "more than a 64 x 48 PNG can need"},
        {"small_bomb.png", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.png);
#if defined(__SANITIZE_ADDRESS__)
        // AddressSanitizer reserves terabytes of address space and cannot start under
        // ulimit -v: the same bound is held on the tool's resident size instead.
        const char* limit = "";
#else
        // ulimit -v counts in KiB and the limit passes on through exec, so it holds for the tool
        // as well as for the shell that sets it.
        const char* limit = "ulimit -v 300000 && ";
#endif
        // exec replaces the shell, so the status and the peak size are the tool's own. The two
        // paths are passed as $0 and $1 instead of being pasted into the command, so spaces in
        // them do no harm.
        const auto ended = test_support::run_child(
            {"/bin/sh", "-c", std::string(limit) + "exec \"$0\" encode \"$1\" out.bgi", tool.string(), c.png},
            test_support::ChildOptions().in(fs::current_path()).errors_to("errors.txt"));
        EXPECT_EQ(ended.status, c.status);
        EXPECT_LT(ended.peak_rss_kib, 300000);
        const std::string errors = test_support::read_text("errors.txt");
        // The empty message of the second case is found in any text, so for that case only the
        // status and the memory are really checked.
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
    }
    // Both cases name out.bgi but only the second succeeds, so this is the small bomb's picture.
    // Its pixel 1 is (1 + 0) % 2 = 1.
    const auto encoded = read_picture_or_fail("out.bgi");
    EXPECT_EQ(encoded.width, 64);
    EXPECT_EQ(encoded.pixels[1], 1);
}

TEST_F(LoaderTest, EncodeRefusesAnythingButARegularFileAndAnIndexPastThePalette) {
    // Index 9 of a palette of two colours.
    std::vector<std::uint8_t> rows{0, 0, 1, 0, 0, 1, 9, 0};
    // Each row is a filter byte and three pixels, so the second row holds 1, 9 and 0, and index 9
    // is at x 1, y 1.
    picture_test::write_file("past.png", PngBytes()
                                             .header(3, 2, true)
                                             .chunk("PLTE", {0, 0, 0, 255, 255, 255})
                                             .chunk("IDAT", deflated(rows))
                                             .chunk("IEND", {})
                                             .bytes());
    ASSERT_EQ(::mkfifo("fifo.png", 0600), 0);
    fs::create_directories("folder.png");
    struct Case {
        std::vector<std::string_view> args;
        const char* message;
    };
    // A FIFO and /dev/zero can both be opened by name but have no end to read up to, so the kind
    // of file has to be checked before reading. The FIFO is tried with --raw too, as that option
    // must not skip the check.
    const Case cases[] = {
        {{"encode", "past.png", "out.bgi"}, "past.png: the pixel at x 1, y 1 is index 9, past the palette's 2 colours"},
        // A FIFO with no writer: refused at once, never waited on.
        {{"encode", "fifo.png", "out.bgi"}, "fifo.png: not a regular file"},
        {{"encode", "fifo.png", "out.bgi", "--raw"}, "fifo.png: not a regular file"},
        {{"encode", "folder.png", "out.bgi"}, "folder.png: a folder, not a file"},
        {{"encode", "/dev/zero", "out.bgi"}, "/dev/zero: not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        int status = 0;
        // The whole of standard error is compared, so a second line or a file name printed twice
        // would fail.
        EXPECT_EQ(stderr_of(c.args, status), std::string("lavorel-picture: ") + c.message + "\n");
        EXPECT_EQ(status, 2);
    }
    EXPECT_FALSE(fs::exists("out.bgi"));
}

TEST_F(LoaderTest, HelpIsTheUsageOnStandardOutputAndStatusZero) {
    ::testing::internal::CaptureStdout();
    // Help that is asked for succeeds on standard output, unlike a wrong command line, which
    // prints the usage on standard error with status 64.
    EXPECT_EQ(run({"--help"}), 0);
    EXPECT_NE(::testing::internal::GetCapturedStdout().find("usage: lavorel-picture"), std::string::npos);
}

TEST_F(LoaderTest, EncodeRefusesAnOversizedPngFromItsHeader) {
    struct Case {
        std::uint32_t width, height;
        bool indexed;
        const char* message;
    };
    // The sizes go from a million pixels a side down to 640 x 481, a single row too many, in both
    // RGB and indexed form.
    const Case cases[] = {
        {1'000'000, 1'000'000, false, "huge.png is 1000000 x 1000000, larger than 640 x 480"},
        {1'000'000, 1'000'000, true, "huge.png is 1000000 x 1000000, larger than 640 x 480"},
        {20'000, 20'000, false, "huge.png is 20000 x 20000, larger than 640 x 480"},
        {640, 481, true, "huge.png is 640 x 481, larger than 640 x 480"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        picture_test::write_file("huge.png", png_claiming(c.width, c.height, c.indexed));
        // Both ways of encoding must refuse with the same message. The size has to be judged from
        // the header, since the pixel data behind it is far too short for any of these pictures.
        for (const bool raw : {false, true}) {
            std::vector<std::string_view> args{"encode", "huge.png", "huge.bgi"};
            if (raw) args.push_back("--raw");
            int status = 0;
            EXPECT_EQ(stderr_of(args, status), std::string("lavorel-picture: ") + c.message + "\n");
            EXPECT_EQ(status, 2);
        }
        EXPECT_FALSE(fs::exists("huge.bgi"));
    }
}

TEST_F(LoaderTest, MessagesNameTheFileOnce) {
    // A PNG whose picture data fails its check sum, in both kinds.
    write_png_or_fail("rgb.png", rgb_pattern(13, 7));
    const auto written = formats::write_indexed_png("indexed.png", {2, 2, {0, 0xFFFFFF}, {0, 1, 1, 0}});
    ASSERT_TRUE(written) << written.reason();
    for (const char* name : {"rgb.png", "indexed.png"}) {
        std::vector<std::uint8_t> bytes = test_support::read_bytes(name);
        const auto idat = std::search(bytes.begin(), bytes.end(), std::begin("IDAT"), std::end("IDAT") - 1);
        ASSERT_NE(idat, bytes.end());
        // The four letters of the type are bytes 0 to 3, so byte 5 is the second byte of the data.
        // The stored check sum is left alone and no longer matches.
        idat[5] ^= 0x40;
        picture_test::write_file(std::string("bad_crc_") + name, bytes);
    }
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the tool reads it.
    std::ofstream("text.png") << "no picture";

    for (const char* file : {"bad_crc_rgb.png", "bad_crc_indexed.png", "text.png", "absent.png"}) {
        SCOPED_TRACE(file);
        int status = 0;
        const std::string err = stderr_of({"encode", file, "out.bgi"}, status);
        EXPECT_EQ(status, 2);
        // The count must be exactly one: none would leave the user without the name, and two would
        // mean that both the PNG reader's message and the tool's own had added it.
        EXPECT_EQ(count_of(err, file), 1u) << err;
    }
    EXPECT_FALSE(fs::exists("out.bgi"));
}

}  // namespace
