// The picture codec: how a picture is cut into blocks, encode and decode, and the block format.
#include <vector>

#include <gtest/gtest.h>

#include "picture/picture_file.h"
#include "formats/block_codec.h"
#include "graphics/graphics.h"
#include "tests/picture/picture_test_support.h"

namespace {

using picture_file::Image;
using picture_test::patterned_image;

// The cases list the first picture row of each block in rows, so its length equals blocks.
// block_rows is the height of a full block, and the last band may have fewer picture rows left
// than that.
struct LayoutCase {
    int width, height;
    int blocks, block_rows;
    std::vector<int> rows;
};

TEST(PictureLayout, OnePieceUpTo281RowsThenFiveBands) {
    // The number of pieces depends on the height alone: 100 x 282 is cut while the larger 640 x
    // 204 is not. Both banded cases fit height / 5 + 1: 282 / 5 is 56, giving 57 rows, and 480 / 5
    // is 96, giving 97. The last full-screen band therefore starts at row 388 with 92 rows left.
    const LayoutCase cases[] = {
        {100, 281, 1, 281, {0}},
        {100, 282, 5, 57, {0, 57, 114, 171, 228}},
        {640, 480, 5, 97, {0, 97, 194, 291, 388}},
        {640, 204, 1, 204, {0}},
        {1, 1, 1, 1, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        picture_file::Header header;
        // The header stores the last column and row, not the size, so 640 x 480 becomes 639 and
        // 479.
        header.right = static_cast<std::int16_t>(c.width - 1);
        header.bottom = static_cast<std::int16_t>(c.height - 1);
        const picture_file::Layout layout = picture_file::layout_of(header);
        EXPECT_EQ(layout.blocks, c.blocks);
        EXPECT_EQ(layout.block_rows, c.block_rows);
        EXPECT_EQ(layout.block_size, imagesize(0, 0, c.width - 1, c.block_rows - 1));
        std::vector<int> rows;
        for (int k = 0; k < layout.blocks; ++k) rows.push_back(layout.row_of(k));
        EXPECT_EQ(rows, c.rows);
    }
    // A full-screen band is about 31 KB.
    EXPECT_EQ(picture_file::block_size(640, 97), 31046u);
}

TEST(PictureCodec, EncodeThenDecodeGivesBackEveryPixel) {
    // Widths 1, 9, 37 and 300 end in a partly used byte, and 282 and 401 rows leave a short last
    // band. 640 x 204 is the tallest full-width picture that fits in one piece.
    const int sizes[][2] = {{1, 1}, {9, 3}, {640, 204}, {300, 282}, {37, 401}, {640, 480}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        Image image = patterned_image(width, height);
        // A count of 5 must not cost the entries behind it: the whole array is compared below,
        // with the -1 in entry 2 and those past the count.
        image.palette.count = 5;
        image.palette.entries[2] = -1;
        // Offset 40 leaves a gap behind the header, so decode has to follow the stored offset to
        // find the blocks.
        const auto decoded = picture_file::decode(picture_test::picture_bytes(image, 40));
        ASSERT_TRUE(decoded) << decoded.reason();
        EXPECT_EQ(decoded->width, width);
        EXPECT_EQ(decoded->height, height);
        EXPECT_EQ(decoded->pixels, image.pixels);
        EXPECT_EQ(decoded->palette.count, 5);
        EXPECT_EQ(decoded->palette.entries, image.palette.entries);
    }
}

TEST(PictureCodec, HeaderFieldsSitWhereTheFormatSays) {
    Image image = patterned_image(300, 282);
    image.palette.entries[15] = -1;
    const auto bytes = picture_test::picture_bytes(image, 31);
    // The count is byte 2 and the 16 entries follow in bytes 3 to 18, one signed byte each, so -1
    // in entry 15 reads as 0xFF. The size and offset fields are little-endian.
    EXPECT_EQ(bytes[2], 16);
    EXPECT_EQ(bytes[3], image.palette.entries[0]);
    EXPECT_EQ(bytes[18], 0xFF);
    EXPECT_EQ(bytes[19] | bytes[20] << 8, 299);
    EXPECT_EQ(bytes[21] | bytes[22] << 8, 281);
    EXPECT_EQ(bytes[23] | bytes[24] << 8 | bytes[25] << 16 | bytes[26] << 24, 31);
    // Every band takes a full block in the file. The fifth band of 282 rows has only 54 of its own
    // (282 - 4 * 57) but is still stored as 57.
    EXPECT_EQ(bytes.size(), 31 + 5 * picture_file::block_size(300, 57));
}

TEST(PictureCodec, RefusesWhatTheFormatCannotHold) {
    struct Case {
        const char* what;
        Image image;
        const char* reason;
    };
    Image wrong_count = patterned_image(4, 4);
    wrong_count.pixels.pop_back();
    Image colour_16 = patterned_image(4, 4);
    // Pixel 5 of a picture 4 wide is column 1 of row 1, the position the expected message names.
    colour_16.pixels[5] = 16;
    Image bright_palette = patterned_image(4, 4);
    bright_palette.palette.entries[3] = 64;
    const Case cases[] = {
        {"empty", Image{0, 0, {}, {}}, "the image is empty"},
        {"too wide", patterned_image(641, 1), "the image is 641 x 1, larger than 640 x 480"},
        {"too tall", patterned_image(1, 481), "the image is 1 x 481, larger than 640 x 480"},
        {"one piece too big", patterned_image(640, 205), "would take 65606 bytes"},
        {"pixel count", wrong_count, "the image has 15 pixels, not 4 x 4"},
        {"colour above 15", colour_16, "the pixel at (1, 1) is colour 16, above 15"},
        {"palette above 63", bright_palette, "palette entry 3 is 64, above 63"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto encoded = picture_file::encode(c.image);
        EXPECT_FALSE(encoded);
        EXPECT_NE(encoded.reason().find(c.reason), std::string::npos) << encoded.reason();
    }
}

// The codec's blocks are the graphics library's: what getimage captures is
// what pack_block writes, and putimage draws an unpacked block back.
TEST(PictureCodec, BlocksMatchGetimage) {
    int driver = DETECT, mode = 0;
    // putpixel and getimage work on the graphics screen, so graphics mode must be on before the
    // first case and is closed after the last.
    initgraph(&driver, &mode, "");
    const int sizes[][2] = {{1, 1}, {9, 3}, {17, 5}, {640, 2}};
    for (const auto& [width, height] : sizes) {
        SCOPED_TRACE(std::to_string(width) + " x " + std::to_string(height));
        const Image image = patterned_image(width, height);
        for (int y = 0; y < height; ++y) {
            for (int x = 0; x < width; ++x) putpixel(x, y, image.pixels[y * width + x]);
        }
        std::vector<std::uint8_t> captured(imagesize(0, 0, width - 1, height - 1));
        getimage(0, 0, width - 1, height - 1, captured.data());
        // The buffer is sized by imagesize, so this equality covers the length of the packed block
        // as well as its bytes.
        EXPECT_EQ(picture_file::pack_block(width, height, image.pixels), captured);
        EXPECT_EQ(picture_file::unpack_block(captured, height), image.pixels);
    }
    closegraph();
}

// imagesize, the picture layout and the block codec count a block alike; only
// imagesize caps it, at 0xFFFF from 65536 bytes on.
TEST(PictureCodec, OneSizeForABlockEverywhere) {
    const struct {
        int width, height;
        // Each size is 6 bytes plus four planes of whole bytes per row: 9 x 1 needs 2 bytes a
        // plane, so 4 * 2 + 6 = 14, and 640 x 97 gives 4 * 80 * 97 + 6 = 31046.
        std::size_t bytes;
    } cases[] = {
        {1, 1, 10},       {8, 1, 10},        {9, 1, 14},        {14, 14, 118},
        {640, 97, 31046}, {640, 204, 65286}, {640, 205, 65606}, {136, 963, 65490},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height));
        EXPECT_EQ(picture_file::block_size(c.width, c.height), c.bytes);
        EXPECT_EQ(formats::block_codec::block_bytes(c.width, c.height), static_cast<std::int64_t>(c.bytes));
        // 640 x 205 needs 65606 bytes and is reported as 0xFFFF, while 136 x 963 still fits with
        // 65490.
        EXPECT_EQ(imagesize(0, 0, c.width - 1, c.height - 1), c.bytes < 65536 ? c.bytes : 0xFFFFu);
    }
}

}  // namespace
