// Flood fill and image blocks: the exact semantics the scenes' maps and sprites rely on.
#include <algorithm>
#include <cstdint>
#include <deque>
#include <random>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/platform/platform_test.h"

namespace {

using Bitmap = std::vector<std::string>;
using Pixels = std::array<std::uint8_t, platform::screen_width * platform::screen_height>;
using Fill = PlatformTest;
using ImageBlocks = PlatformTest;

// The plainest possible 4-connected fill, to hold the real one against.
Pixels reference_fill(Pixels pixels, int x, int y, std::uint8_t border, std::uint8_t colour) {
    const int width = platform::screen_width;
    // The seed is used as an index without a range check, so it must be on the screen. A seed on
    // the border leaves the picture unchanged.
    if (pixels[y * width + x] == border) return pixels;
    // Visited pixels are tracked apart from their colour, because the fill colour may already be
    // inside or may equal the border. Marking a pixel when it is queued, not when it is painted,
    // puts it in the queue at most once, so the loop ends.
    std::vector<bool> seen(pixels.size());
    std::deque<std::pair<int, int>> queue{{x, y}};
    seen[y * width + x] = true;
    while (!queue.empty()) {
        const auto [px, py] = queue.front();
        queue.pop_front();
        pixels[py * width + px] = colour;
        const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& [nx, ny] : next) {
            // The range check comes before the index is computed: x = 640 on one row would
            // otherwise become x = 0 on the next.
            if (nx < 0 || ny < 0 || nx >= width || ny >= platform::screen_height) continue;
            const int index = ny * width + nx;
            if (seen[index] || pixels[index] == border) continue;
            seen[index] = true;
            queue.emplace_back(nx, ny);
        }
    }
    return pixels;
}

TEST_F(Fill, StaysInsideBordersOfLinesAndCircles) {
    struct Case {
        const char* name;
        void (*draw_border)();  // in LIGHTCYAN
        int seed_x, seed_y;
    };
    const Case cases[] = {
        {"rectangle", [] { rectangle(100, 100, 300, 200); }, 150, 150},
        {"circle", [] { circle(320, 240, 90); }, 320, 240},
        {"small circle", [] { circle(50, 50, 3); }, 50, 50},
        {"diamond of diagonal lines",
         [] {
             // The sides run at 45 degrees, so neighbouring border pixels touch only at their
             // corners. A fill that also stepped diagonally would leak through.
             moveto(200, 50);
             lineto(260, 110);
             lineto(200, 170);
             lineto(140, 110);
             lineto(200, 50);
         },
         200, 110},
        {"steep and shallow triangle",
         [] {
             line(10, 400, 600, 390);
             line(600, 390, 300, 470);
             line(300, 470, 10, 400);
         },
         300, 420},
        {"ellipse outline",
         [] {
             // The ellipse is filled in black over the red island set before it, so only the
             // LIGHTCYAN outline stands out from the background.
             setfillstyle(SOLID_FILL, BLACK);
             fillellipse(400, 300, 80, 25);
         },
         400, 300},
        {"the outside of a circle", [] { circle(320, 240, 90); }, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearviewport();
        // Islands of other colours inside are filled over; only the border stops the fill.
        putpixel(c.seed_x + 1, c.seed_y + 1, RED);
        setcolor(LIGHTCYAN);
        c.draw_border();
        // Taken after the border and the island are drawn, so both fills start from the same
        // picture.
        const Pixels before = screen().pixels;
        setfillstyle(SOLID_FILL, GREEN);
        floodfill(c.seed_x, c.seed_y, LIGHTCYAN);
        ASSERT_EQ(screen().pixels, reference_fill(before, c.seed_x, c.seed_y, LIGHTCYAN, GREEN));
        // The case seeded at (0, 0) fills that corner itself. In the others the corner is outside
        // the border and must stay black.
        if (c.seed_x != 0) {
            EXPECT_EQ(getpixel(0, 0), 0u) << "leaked outside";
        }
    }
}

TEST_F(Fill, EndsWhateverColoursAreAlreadyThere) {
    struct Case {
        const char* name;
        int fill_colour;
        int inside;  // colour already inside the border
    };
    // The bar covers 10 to 40 and the border runs along 5 and 45, leaving a black ring four pixels
    // wide. With green inside, a fill that took its own colour as already done would stop at the
    // seed and leave the ring black. With the border's colour, painted pixels look like border.
    // With black on black nothing changes, so progress can't be judged from the screen.
    const Case cases[] = {
        {"fill colour already inside", GREEN, GREEN},
        {"fill colour equal to the border", LIGHTCYAN, BLACK},
        {"empty fill with black inside", BLACK, BLACK},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearviewport();
        setfillstyle(SOLID_FILL, c.inside);
        bar(10, 10, 40, 40);
        setcolor(LIGHTCYAN);
        rectangle(5, 5, 45, 45);
        const Pixels before = screen().pixels;
        setfillstyle(SOLID_FILL, c.fill_colour);
        floodfill(20, 20, LIGHTCYAN);
        ASSERT_EQ(screen().pixels, reference_fill(before, 20, 20, LIGHTCYAN, c.fill_colour));
    }
}

TEST_F(Fill, DoesNothingFromABorderPixelOrOffTheScreen) {
    setcolor(LIGHTCYAN);
    rectangle(5, 5, 45, 45);
    const Pixels before = screen().pixels;
    setfillstyle(SOLID_FILL, GREEN);
    // x = 5 is the rectangle's left side. The next two seeds are one pixel off the screen: left of
    // column 0 and below the last row, 479.
    floodfill(5, 20, LIGHTCYAN);
    floodfill(-1, 20, LIGHTCYAN);
    floodfill(20, 480, LIGHTCYAN);
    EXPECT_EQ(screen().pixels, before);
}

TEST_F(Fill, FillsTheWholeScreenWhenNothingBordersIt) {
    setfillstyle(SOLID_FILL, BLUE);
    floodfill(639, 479, WHITE);
    EXPECT_TRUE(std::all_of(screen().pixels.begin(), screen().pixels.end(), [](auto p) { return p == BLUE; }));
}

TEST(Imagesize, IsTheBlockSizeOr0xFFFFFromSixtyFourKiB) {
    // The sizes follow 6 + 4 * rows * bytes per plane row, where a plane row is the width in
    // pixels divided by 8, rounded up. For (4, 2)-(30, 35), 27 pixels need 4 bytes and there are
    // 34 rows: 6 + 4 * 34 * 4 = 550, with the corners in either order. At full width, 204 rows
    // give 65286, and 205 would give 65606, which no longer fits in 16 bits.
    const struct {
        int left, top, right, bottom;
        unsigned bytes;
    } cases[] = {
        {0, 0, 0, 0, 10},         {0, 0, 7, 0, 10},         {0, 0, 8, 0, 14},    {4, 2, 30, 35, 550},
        {0, 0, 98, 28, 1514},     {0, 0, 13, 13, 118},      {30, 35, 4, 2, 550}, {0, 0, 639, 203, 65286},
        {0, 0, 639, 204, 0xFFFF}, {0, 0, 639, 479, 0xFFFF},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(imagesize(c.left, c.top, c.right, c.bottom), c.bytes)
            << c.left << "," << c.top << " " << c.right << "," << c.bottom;
    }
}

TEST_F(ImageBlocks, GetimageWritesSizeWordsAndFourPlanesPerRow) {
    // Each of the first four pixels sets one plane only, which shows the plane order and that the
    // leftmost pixel is the top bit. Pixels 8 and 9 go into the second byte: 15 sets its top bit
    // in every plane, and 6 adds the next bit in planes 1 and 2, giving 0xC0 there.
    const int colours[] = {1, 2, 4, 8, 0, 0, 0, 0, 15, 6};
    for (int x = 0; x < 10; ++x) putpixel(x, 0, colours[x]);
    putpixel(0, 1, 5);
    std::vector<std::uint8_t> block(imagesize(0, 0, 9, 1), 0xAA);
    getimage(0, 0, 9, 1, block.data());
    // The two leading words are width - 1 and height - 1, low byte first. They and the 16 plane
    // bytes make 20 of the 22 bytes imagesize gives, and only those 20 are compared.
    const std::vector<std::uint8_t> expected = {
        9,    0,    1,    0,    0x80, 0x80, 0x40, 0xC0, 0x20, 0xC0, 0x10, 0x80,  // row 0: planes 0-3, two bytes each
        0x80, 0x00, 0x00, 0x00, 0x80, 0x00, 0x00, 0x00,                          // row 1: colour 5 is planes 0 and 2
    };
    EXPECT_EQ(std::vector<std::uint8_t>(block.begin(), block.begin() + expected.size()), expected);
}

TEST_F(ImageBlocks, GetimageReadsColourZeroOffTheScreen) {
    setfillstyle(SOLID_FILL, YELLOW);
    bar(0, 0, 639, 479);
    // The area is 4 x 2 pixels, of which only (0, 0) and (1, 0) are on the screen. They end up at
    // the right of the block's second row, hence "..EE".
    std::vector<std::uint8_t> block(imagesize(-2, -1, 1, 0));
    getimage(-2, -1, 1, 0, block.data());
    clearviewport();
    putimage(10, 10, block.data(), COPY_PUT);
    EXPECT_EQ(pixels_of(10, 10, 13, 11), (Bitmap{"....", "..EE"}));
}

TEST_F(ImageBlocks, GetimageOfSixtyFourKiBOrMoreWritesNothing) {
    // 0xFFFF is what imagesize returns for the whole screen, while its planes alone would take 4 *
    // 80 * 480 = 153600 bytes. Any write would show against the 0x5A pattern, and a full one would
    // run past the buffer.
    std::vector<std::uint8_t> block(0xFFFF, 0x5A);
    getimage(0, 0, 639, 479, block.data());
    EXPECT_TRUE(std::all_of(block.begin(), block.end(), [](auto b) { return b == 0x5A; }));
}

class Sprite : public PlatformTest {
protected:
    // A 99 x 29 sprite of every colour, captured from the top-left corner.
    std::vector<std::uint8_t> block;
    Pixels background{};

    // The sprite has to be captured before the noise replaces the whole screen. Its width of 99 is
    // not a multiple of 8, so each plane row ends in a partly used byte.
    void SetUp() override {
        PlatformTest::SetUp();
        for (int y = 0; y < 29; ++y)
            for (int x = 0; x < 99; ++x) putpixel(x, y, (x * 7 + y * 3) % 16);
        block.resize(imagesize(0, 0, 98, 28));
        getimage(0, 0, 98, 28, block.data());
        // A fixed seed gives the same noise on every run, so a failure can be repeated.
        std::mt19937 random(7);
        for (auto& pixel : screen().pixels) pixel = static_cast<std::uint8_t>(random() % 16);
        background = screen().pixels;
    }
    // Must stay the same formula as the one drawn in SetUp, since the tests take the expected
    // colours from here.
    std::uint8_t sprite_at(int x, int y) const { return static_cast<std::uint8_t>((x * 7 + y * 3) % 16); }
};

TEST_F(Sprite, XorPutTwiceRestoresAnyBackground) {
    // The places cover the top-left corner, the exact bottom-right fit (541 + 99 = 640, 451 + 29 =
    // 480), and clipping at the bottom, at the top and down to a single row.
    const std::pair<int, int> places[] = {{0, 0}, {541, 451}, {200, 470}, {13, -20}, {300, 479}};
    for (const auto& [x, y] : places) {
        SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
        putimage(x, y, block.data(), XOR_PUT);
        // Without this check, a put that drew nothing would pass as a perfect restore.
        EXPECT_NE(screen().pixels, background);
        putimage(x, y, block.data(), XOR_PUT);
        ASSERT_EQ(screen().pixels, background);
    }
}

TEST_F(Sprite, CopyPutReplacesWhatWasThere) {
    putimage(301, 17, block.data(), COPY_PUT);
    for (int y = 0; y < 29; ++y)
        for (int x = 0; x < 99; ++x) ASSERT_EQ(getpixel(301 + x, 17 + y), sprite_at(x, y)) << x << "," << y;
    // The sprite covers columns 301 to 399 and rows 17 to 45, so these three pixels lie just
    // outside its left, right and bottom edges.
    EXPECT_EQ(screen().at(300, 17), background[17 * 640 + 300]);
    EXPECT_EQ(screen().at(400, 17), background[17 * 640 + 400]);
    EXPECT_EQ(screen().at(301, 46), background[46 * 640 + 301]);
}

TEST_F(Sprite, APutPastTheRightOrLeftEdgeDrawsNothing) {
    // At 542 the last column would be 542 + 98 = 640, one past the edge, and at -1 one column is
    // off the left. Even then the whole put is dropped, unlike at the top and bottom, where it is
    // clipped.
    for (const int left : {542, 639, 640, -1}) {
        SCOPED_TRACE(left);
        putimage(left, 100, block.data(), COPY_PUT);
        ASSERT_EQ(screen().pixels, background);
    }
    putimage(541, 100, block.data(), COPY_PUT);  // exactly up to the right edge
    EXPECT_EQ(getpixel(639, 100), sprite_at(98, 0));
}

TEST_F(Sprite, APutPastTheBottomOrTopIsClipped) {
    putimage(50, 470, block.data(), COPY_PUT);
    for (int y = 0; y < 10; ++y) ASSERT_EQ(getpixel(50 + 5, 470 + y), sprite_at(5, y));
    EXPECT_TRUE(std::equal(screen().pixels.begin(), screen().pixels.begin() + 470 * 640, background.begin()));

    // The first put changed the bottom rows, so the background is put back before the top edge is
    // tried.
    screen().pixels = background;
    putimage(50, -20, block.data(), COPY_PUT);
    // With the top at -20, sprite row 20 lands on screen row 0, which leaves 29 - 20 = 9 visible
    // rows.
    for (int y = 0; y < 9; ++y) ASSERT_EQ(getpixel(50 + 5, y), sprite_at(5, 20 + y));
    EXPECT_TRUE(std::equal(screen().pixels.begin() + 9 * 640, screen().pixels.end(), background.begin() + 9 * 640));
}

TEST_F(Sprite, APutMarksItsRectangleDirty) {
    // Drawing in the fixture may already have marked an area, so the rectangle is emptied first.
    // Its edges are inclusive: the right is 100 + 98 = 198, and the bottom, 470 + 28 = 498, is
    // clipped to 479.
    screen().dirty = {};
    putimage(100, 470, block.data(), XOR_PUT);
    const platform::Rect dirty = screen().dirty;
    EXPECT_EQ(dirty.left, 100);
    EXPECT_EQ(dirty.top, 470);
    EXPECT_EQ(dirty.right, 198);
    EXPECT_EQ(dirty.bottom, 479);
}

}  // namespace
