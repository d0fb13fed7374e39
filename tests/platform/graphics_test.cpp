// The graphics library's settings, palette, lines and shapes, and text, against small exact bitmaps.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/platform/platform_test.h"

namespace {

using Bitmap = std::vector<std::string>;
using Graphics = PlatformTest;

TEST_F(Graphics, InitgraphDetectsVgaAndRestoresEveryDefault) {
    // Colour, fill, font, position, pixels and palette are all moved off their defaults first, so
    // that each check after initgraph proves a reset.
    setcolor(RED);
    setfillstyle(SOLID_FILL, BLUE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    moveto(100, 100);
    bar(0, 0, 639, 479);
    palettetype grey{16, {}};
    for (auto& entry : grey.colors) entry = 7;
    setallpalette(&grey);

    int driver = DETECT;
    int mode = 0;
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
    // The fixture clears the events after its own initgraph, so the one found here comes from this
    // test's call.
    EXPECT_EQ(fake.find_events(), std::vector<std::string>{"graphics open"});
    EXPECT_EQ(screen().palette, platform::default_palette);
    EXPECT_TRUE(screen().palette_changed);
    for (auto pixel : screen().pixels) ASSERT_EQ(pixel, 0);
    EXPECT_EQ(getcolor(), WHITE);
    EXPECT_EQ(textheight("H"), 8);  // DEFAULT_FONT at size 1
    lineto(2, 0);                   // from the position (0, 0)
    EXPECT_EQ(pixels_of(0, 0, 3, 0), Bitmap{"FFF."});
    bar(5, 5, 5, 5);  // SOLID_FILL in WHITE
    EXPECT_EQ(getpixel(5, 5), 15u);

    // A driver already chosen is kept, as restart_graphics passes it again.
    initgraph(&driver, &mode, "");
    EXPECT_EQ(driver, VGA);
    EXPECT_EQ(mode, VGAHI);
}

TEST_F(Graphics, SetallpaletteAppliesItsCountAndKeepsNegativeEntries) {
    struct Case {
        const char* name;
        unsigned char size;
        int keep;  // an entry given as -1, or -1 for none
        int changed;
    };
    const Case cases[] = {
        {"count 4 changes entries 0-3 only", 4, -1, 4},
        {"count above 16 counts as 16", 200, -1, 16},
        {"a negative entry keeps that entry", 16, 2, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the default palette, or entries changed by the case before would
        // pass for kept ones.
        screen().palette = platform::default_palette;
        palettetype palette{c.size, {}};
        // Only 16 entries are filled in, so a count of 200 must not carry the library past them.
        for (int i = 0; i < 16; ++i) palette.colors[i] = static_cast<signed char>(i == c.keep ? -1 : 40 + i);
        screen().palette_changed = false;
        setallpalette(&palette);
        EXPECT_TRUE(screen().palette_changed);
        for (int i = 0; i < 16; ++i) {
            // With count 4, entry 3 becomes 43 and entry 4 keeps its default. With entry 2 given
            // as -1, entry 2 keeps its default and entry 3 still becomes 43.
            const bool changes = i < c.changed && i != c.keep;
            EXPECT_EQ(screen().palette[i], changes ? 40 + i : platform::default_palette[i]) << "entry " << i;
        }
    }
}

TEST_F(Graphics, SetbkcolorShowsColourZeroAsAStandardColour) {
    palettetype picture{16, {}};
    // With every entry at 9, a setbkcolor that copied the current palette entry for WHITE would
    // give 9. The expected 63 shows that it uses the colour's standard hardware value instead.
    for (auto& entry : picture.colors) entry = 9;
    setallpalette(&picture);
    setbkcolor(WHITE);
    EXPECT_EQ(screen().palette[0], 63);
    setbkcolor(BROWN);
    EXPECT_EQ(screen().palette[0], 20);
    setbkcolor(BLACK);
    EXPECT_EQ(screen().palette[0], 0);
    EXPECT_EQ(screen().palette[1], 9);  // only entry 0 is the background
}

TEST(HardwareColours, SixBitValuesGiveFourLevelsPerPrimary) {
    // Bits 0 to 2 add 0xAA to blue, green and red, and bits 3 to 5 add 0x55 in the same order. So
    // 20, which is bits 2 and 4, is red 0xAA and green 0x55, or 0xAA5500, and 62 has everything
    // but bit 0, which leaves blue at 0x55.
    const struct {
        std::uint8_t value;
        std::uint32_t rgb;
    } cases[] = {{0, 0x000000},  {1, 0x0000AA},  {4, 0xAA0000},  {7, 0xAAAAAA}, {20, 0xAA5500},
                 {56, 0x555555}, {57, 0x5555FF}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
    for (const auto& c : cases) EXPECT_EQ(platform::hardware_to_rgb(c.value), c.rgb) << int(c.value);
}

TEST_F(Graphics, ConvertToRgbGoesThroughThePaletteInForce) {
    putpixel(0, 0, BROWN);
    putpixel(639, 479, LIGHTBLUE);
    // Set after the pixels are drawn, yet it changes the result, because the palette is read at
    // conversion and the pixels hold only colour numbers.
    setbkcolor(WHITE);
    std::vector<std::uint32_t> rgb(platform::screen_width * platform::screen_height);
    platform::convert_to_rgb(screen(), rgb.data());
    EXPECT_EQ(rgb[0], 0xAA5500u);
    EXPECT_EQ(rgb[1], 0xFFFFFFu);  // colour 0 shows as the background
    EXPECT_EQ(rgb.back(), 0x5555FFu);
}

TEST_F(Graphics, LinesAndShapesDrawExactPixels) {
    struct Case {
        const char* name;
        void (*draw)();
        Bitmap expected;  // the rectangle (0, 0)-(6, 4)
    };
    // From (0, 0) to (4, 2), the exact height at x = 1 is 0.5 and at x = 3 is 1.5, and both go to
    // the larger y. A line that rounded relative to its starting point would choose other pixels
    // when drawn backwards, which the second case rules out.
    const Case cases[] = {
        {"line with both end points",
         [] { line(0, 0, 4, 2); },
         {"F......", ".FF....", "...FF..", ".......", "......."}},
        {"line drawn backwards gives the same pixels",
         [] { line(4, 2, 0, 0); },
         {"F......", ".FF....", "...FF..", ".......", "......."}},
        {"rectangle as four lines",
         [] { rectangle(1, 1, 4, 3); },
         {".......", ".FFFF..", ".F..F..", ".FFFF..", "......."}},
        {"circle of radius 2", [] { circle(3, 2, 2); }, {"..FFF..", ".F...F.", ".F...F.", ".F...F.", "..FFF.."}},
        {"bar in the fill colour, no outline",
         [] {
             setfillstyle(SOLID_FILL, GREEN);
             // The corners are given bottom-right first, so bar has to put them in order itself.
             bar(4, 3, 2, 1);
         },
         {".......", "..222..", "..222..", "..222..", "......."}},
        {"lineto from the current position",
         [] {
             moveto(1, 1);
             lineto(3, 1);
             lineto(3, 3);
         },
         {".......", ".FFF...", "...F...", "...F...", "......."}},
        {"line clipped at the top-left corner",
         [] { line(-3, -3, 2, 2); },
         {"F......", ".F.....", "..F....", ".......", "......."}},
        {"putpixel off the screen draws nothing",
         [] {
             putpixel(-1, 0, RED);
             putpixel(0, -1, RED);
             // Pixels are stored row after row, so without a range check x = 640 on row 0 would
             // land on (0, 1), inside the compared area.
             putpixel(640, 0, RED);
         },
         {".......", ".......", ".......", ".......", "......."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        clearviewport();
        setcolor(WHITE);
        c.draw();
        EXPECT_EQ(pixels_of(0, 0, 6, 4), c.expected);
    }
}

TEST_F(Graphics, ArcRunsCounterClockwiseFromTheRight) {
    // Which of the four quarters around (50, 50) get pixels.
    struct Case {
        int start, end;
        bool right_top, left_top, left_bottom, right_bottom;
    };
    // Angles grow counter-clockwise while y grows downwards, so 0 degrees is (70, 50), 90 is (50,
    // 30) and 180 is (30, 50). An arc from 270 to 90 therefore covers the right half, by way of 0.
    const Case cases[] = {
        {0, 90, true, false, false, false},  {90, 180, false, true, false, false}, {180, 360, false, false, true, true},
        {270, 90, true, false, false, true},  // an end below the start runs through 360
        {0, 360, true, true, true, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.start) + " to " + std::to_string(c.end));
        clearviewport();
        arc(50, 50, c.start, c.end, 20);
        // Looks for ink in a square of 19 x 19 pixels. The four squares leave out the centre row
        // and column, because an arc's end point on an axis would otherwise count for the
        // neighbouring quarter too.
        auto any = [](int left, int top) {
            for (int y = top; y < top + 19; ++y)
                for (int x = left; x < left + 19; ++x)
                    if (getpixel(x, y)) return true;
            return false;
        };
        EXPECT_EQ(any(51, 30), c.right_top);
        EXPECT_EQ(any(30, 30), c.left_top);
        EXPECT_EQ(any(30, 51), c.left_bottom);
        EXPECT_EQ(any(51, 51), c.right_bottom);
    }
    clearviewport();
    arc(50, 50, 0, 90, 20);
    EXPECT_EQ(getpixel(70, 50), 15u);  // both end points of the arc
    EXPECT_EQ(getpixel(50, 30), 15u);
}

TEST_F(Graphics, FillellipseIsFilledAndOutlinedInTheCurrentColour) {
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, BLUE);
    // Centre (3, 2) with radii 3 and 2 spans columns 0 to 6 and rows 0 to 4, exactly the compared
    // area.
    fillellipse(3, 2, 3, 2);
    EXPECT_EQ(pixels_of(0, 0, 6, 4), (Bitmap{".EEEEE.", "E11111E", "E11111E", "E11111E", ".EEEEE."}));
    clearviewport();
    fillellipse(100, 100, 30, 12);
    EXPECT_EQ(getpixel(100, 100), unsigned(BLUE));
    // The outline passes through 100 - 30 = 70 and 100 - 12 = 88. The black pixels checked below,
    // at 69 and 113, are one step beyond the radii.
    EXPECT_EQ(getpixel(70, 100), unsigned(YELLOW));
    EXPECT_EQ(getpixel(100, 88), unsigned(YELLOW));
    EXPECT_EQ(getpixel(69, 100), 0u);
    EXPECT_EQ(getpixel(100, 113), 0u);
}

TEST_F(Graphics, ChangesMarkTheDirtyRectangle) {
    screen().dirty = {};
    putpixel(5, 6, RED);
    EXPECT_EQ(screen().dirty.left, 5);
    EXPECT_EQ(screen().dirty.bottom, 6);
    // The rectangle grows to hold both changes: the left stays 5 from the pixel, while the line
    // gives top 2, right 30 and bottom 20, although its first point is the lower one.
    line(10, 20, 30, 2);
    const platform::Rect dirty = screen().dirty;
    EXPECT_EQ(dirty.left, 5);
    EXPECT_EQ(dirty.top, 2);
    EXPECT_EQ(dirty.right, 30);
    EXPECT_EQ(dirty.bottom, 20);
    screen().dirty = {};
    bar(-50, -50, 700, 10);  // clipped to the screen
    EXPECT_EQ(screen().dirty.left, 0);
    EXPECT_EQ(screen().dirty.right, 639);
    EXPECT_EQ(screen().dirty.top, 0);
}

TEST_F(Graphics, OuttextxyRecordsTheTextAndItsStyle) {
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    outtextxy(10, 20, R"(say "hi" \ ok)");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    outtextxy(-4, 0, "");
    // After the position come the colour, the font, the size and the quoted text, in which quotes
    // and backslashes are escaped. Empty text at a negative x is recorded as well.
    EXPECT_EQ(fake.find_events(),
              (std::vector<std::string>{R"(text 10 20 14 2 6 "say \"hi\" \\ ok")", R"(text -4 0 14 0 2 "")"}));
}

TEST_F(Graphics, DefaultFontScalesEachDotToASquare) {
    setcolor(LIGHTRED);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 3);
    // Each glyph is 8 x 8 dots, so at size 3 it takes 24 x 24 pixels and three letters are 72
    // wide.
    EXPECT_EQ(textheight("H"), 24);
    EXPECT_EQ(textwidth("abc"), 72);
    outtextxy(10, 5, "Ag");
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t* glyph = graphics::fonts::default_glyph("Ag"[i]);
        for (int y = 0; y < 24; ++y) {
            for (int x = 0; x < 24; ++x) {
                // A glyph has one byte per row, with the leftmost dot in the top bit. Pixel (7, 4)
                // falls in dot column 2 and row 1, so it tests 0x20 in the second byte.
                const bool ink = glyph[y / 3] & (0x80 >> (x / 3));
                ASSERT_EQ(getpixel(10 + 24 * i + x, 5 + y), ink ? unsigned(LIGHTRED) : 0u)
                    << "glyph " << i << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Graphics, SmallFontIsStrokedInTheCurrentColour) {
    setcolor(LIGHTGREEN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    // The expected values come from the font code itself, so this checks that the style's size
    // reaches it, not what the numbers are.
    EXPECT_EQ(textheight("H"), graphics::fonts::stroked_height(7));
    EXPECT_EQ(textwidth("TRADE"), graphics::fonts::stroked_width("TRADE", 7));
    outtextxy(100, 200, "H");
    int ink = 0;
    for (auto pixel : screen().pixels) {
        ASSERT_TRUE(pixel == 0 || pixel == LIGHTGREEN);
        ink += pixel != 0;
    }
    // The loop below skips black pixels and would pass on an empty screen, so some ink must be
    // proved first.
    EXPECT_GT(ink, 20);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            if (!getpixel(x, y)) continue;
            ASSERT_GE(x, 100);
            // Strokes may reach a little past the nominal text box, by less than 2 pixels on the
            // right and 8 at the bottom, but not at all to the left or above.
            ASSERT_LT(x, 100 + textwidth("H") + 2);
            ASSERT_GE(y, 200);
            ASSERT_LT(y, 200 + textheight("H") + 8);
        }
    }
}

}  // namespace
