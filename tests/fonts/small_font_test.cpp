// SMALL_FONT: glyph coverage, the text cell, and the lesson's layouts drawn through the graphics library.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <string>

#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "quiz/quiz.h"

namespace {

using graphics::fonts::stroked_height;
using graphics::fonts::stroked_text;
using graphics::fonts::stroked_width;

struct Box {
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    bool empty() const { return right < left; }
};

// The ink of `text` drawn by outtextxy in SMALL_FONT on a blank screen.
Box ink_of(const std::string& text, int size, int x, int y, int from_x = 0) {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, size);
    outtextxy(x, y, text.c_str());
    Box box;
    const auto& screen = platform::screen();
    for (int py = 0; py < platform::screen_height; ++py) {
        for (int px = from_x; px < platform::screen_width; ++px) {
            if (screen.at(px, py) == 0) continue;
            box.left = std::min(box.left, px);
            box.right = std::max(box.right, px);
            box.top = std::min(box.top, py);
            box.bottom = std::max(box.bottom, py);
        }
    }
    return box;
}

std::string describe(const Box& box) {
    return "ink x " + std::to_string(box.left) + "-" + std::to_string(box.right) + ", y " + std::to_string(box.top) +
           "-" + std::to_string(box.bottom);
}

class SmallFont : public testing::Test {
protected:
    void SetUp() override {
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
    }
    void TearDown() override { closegraph(); }

    // Expects the ink of `text` to lie inside the inclusive rectangle.
    void expect_inside(const std::string& text, int size, int x, int y, int left, int top, int right, int bottom) {
        const Box ink = ink_of(text, size, x, y);
        ASSERT_FALSE(ink.empty()) << text;
        EXPECT_TRUE(ink.left >= left && ink.top >= top && ink.right <= right && ink.bottom <= bottom)
            << '"' << text << "\" at size " << size << " from (" << x << ", " << y << "): " << describe(ink)
            << ", allowed x " << left << "-" << right << ", y " << top << "-" << bottom;
    }
};

TEST_F(SmallFont, EveryPrintableCharacterButSpaceDrawsStrokes) {
    for (int c = 32; c <= 126; ++c) {
        int strokes = 0;
        stroked_text(std::string(1, static_cast<char>(c)), 0, 0, 6, [&](int, int, int, int) { ++strokes; });
        if (c == ' ') {
            EXPECT_EQ(strokes, 0);
        } else {
            EXPECT_GT(strokes, 0) << static_cast<char>(c);
        }
    }
    int strokes = 0;
    stroked_text("\x01\x7f\xe9", 0, 0, 6, [&](int, int, int, int) { ++strokes; });
    EXPECT_EQ(strokes, 0) << "characters outside printable ASCII draw nothing";
    EXPECT_EQ(stroked_width("\xe9", 6), stroked_width(" ", 6));
}

// No glyph reaches above the cell's top, below its textheight, or past its advance,
// so lines stacked by the line step never touch and text never draws above y.
TEST_F(SmallFont, EveryGlyphStaysInsideItsCellAtEverySize) {
    for (int size = 1; size <= 10; ++size) {
        for (int c = 33; c <= 126; ++c) {
            const std::string glyph(1, static_cast<char>(c));
            stroked_text(glyph, 100, 50, size, [&](int x1, int y1, int x2, int y2) {
                for (auto [x, y] : {std::pair{x1, y1}, std::pair{x2, y2}}) {
                    EXPECT_TRUE(x >= 100 && x <= 100 + stroked_width(glyph, size) && y >= 50 &&
                                y < 50 + stroked_height(size))
                        << "'" << glyph << "' size " << size << " at (" << x << ", " << y << ")";
                }
            });
        }
    }
}

TEST_F(SmallFont, TextMetricsReachTheGraphicsLibrary) {
    for (int size : {5, 6, 7}) {
        settextstyle(SMALL_FONT, HORIZ_DIR, size);
        EXPECT_EQ(textheight("H"), stroked_height(size));
        EXPECT_EQ(textwidth("AXES 20"), stroked_width("AXES 20", size));
        EXPECT_GT(textwidth("AXES 20"), 0);
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    const int step5 = textheight("H");
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    const int step6 = textheight("H");
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    const int step7 = textheight("H");
    EXPECT_LT(step5, step6);
    EXPECT_LT(step6, step7);
    EXPECT_LE(step6 + 2, 25) << "line step at size 6";
    EXPECT_LE(step7 + 2, 22) << "line step at size 7";
}

// The widest capital fits the typed-out effects' character step: 20 pixels at size 7,
// 15 at size 5.
TEST_F(SmallFont, CapitalsFitTheTypedOutSteps) {
    for (auto [size, step] : {std::pair{7, 20}, std::pair{5, 15}}) {
        for (char c = 'A'; c <= 'Z'; ++c) {
            const Box ink = ink_of(std::string(1, c), size, 50, 280);
            EXPECT_LE(ink.right - ink.left + 1, step) << c << " at size " << size;
        }
        for (char c : std::string(".!,")) {
            const Box ink = ink_of(std::string(1, c), size, 50, 280);
            EXPECT_LE(ink.right - ink.left + 1, step) << c << " at size " << size;
        }
    }
}

struct Layout {
    const char* text;
    int size, x, y;
    int left, top, right, bottom;  // where its ink must stay
};

// The lesson's fixed texts in SMALL_FONT, each where it is drawn and what it must not
// cross: the screen's edges, a box it sits in, or the text next to it.
const Layout layouts[] = {
    // Quiz: the heading and, at the foot of this table's test, every question.
    {"PRESS ESC key TO QUIT", 7, 170, 0, 170, 0, 639, 24},
    {"SCORE = 15", 7, 480, 25, 480, 25, 639, 46},
    // The standard prompt and the title screen's, at the foot of the screen.
    {"Press any key to continue or ESC to exit.", 5, 160, 460, 160, 460, 639, 479},
    {"Press a key to continue or ESC to exit.", 5, 160, 460, 160, 460, 639, 479},
    // A line at row 5 keeps its descenders above row 25.
    {"He built the first ship to sail the Great Lakes.", 7, 0, 5, 0, 5, 639, 24},
    {"Hypq gjy (QJ) [|] {$}", 7, 0, 5, 0, 5, 639, 24},
    {"PORTAGING around rough water was sometimes necessary.", 7, 5, 300, 5, 300, 639, 321},
    {"YOU ARE IN THE UPPER BROWN CANOE.", 7, 140, 320, 140, 320, 639, 341},
    {"PRESS A KEY TO START THE RACE.", 7, 160, 360, 160, 360, 639, 381},
    // Size 6 narration and captions; narration lines have at most 68 characters.
    {"After many months of tiresome paddling, La Vorel and his men reached", 6, 0, 100, 0, 100, 639, 124},
    {"ONE OF THE SHIPS DEVELOPED A LEAK AND HAD TO RETURN TO FRANCE.", 6, 5, 20, 5, 20, 639, 44},
    {"THE CANOEISTS WOULD COOK AND SMOKE THE MEAT FROM THE DEER.", 6, 0, 220, 0, 220, 639, 244},
    {"He began a long canoe journey to the mouth of the MISSISSIPPI R.", 6, 5, 5, 5, 5, 639, 29},
    {"FRONTENAC", 6, 520, 220, 520, 220, 639, 244},
    // Map labels 14 and 16 rows apart: the capitals of the upper one end above the lower one.
    {"ATLANTIC", 6, 176, 168, 176, 168, 639, 184},
    {"LA VOREL'S LAST SHIP", 6, 322, 354, 322, 354, 639, 372},
    // The last characters of the typed-out lines, one every 20 pixels from x 50 at
    // size 7 and every 15 from x 0 at size 5.
    {"!", 7, 50 + 20 * 25, 280, 550, 280, 639, 301},
    {".", 5, 15 * 42, 290, 630, 290, 639, 309},
    // Size 5 labels beside the Great Lakes map.
    {"probably sank", 5, 525, 393, 525, 393, 639, 479},
    // Trading: the hint above the prompt box, the prompts inside it and clear of the
    // typed entry at x 472, the header, the pelt box and the result line.
    {"TYPE A NUMBER. Then press ENTER key.", 6, 100, 0, 100, 0, 639, 24},
    {"NO. of AXES you will trade.(0-20)", 6, 5, 30, 5, 26, 471, 49},
    {"NO. of MIRRORS you will trade.(0-20", 6, 5, 30, 5, 26, 471, 49},
    {"NO. of BLANKETS you will trade.(0-20", 6, 5, 30, 5, 26, 471, 49},
    {"Amt.of WHISKEY you will trade.(0-20", 6, 5, 30, 5, 26, 471, 49},
    {"TRADE ITEMS    ORIGINAL #    NO. ITEMS LEFT", 6, 0, 70, 0, 70, 639, 99},
    {"NUMBER OF BEAVER PELTS = 120", 6, 165, 250, 165, 249, 449, 277},
    {"YOU NOW OWN 120 BEAVER PELTS.", 6, 180, 400, 180, 400, 639, 459},
};

TEST_F(SmallFont, LessonTextsStayInTheirPlaces) {
    for (const Layout& layout : layouts) {
        expect_inside(layout.text, layout.size, layout.x, layout.y, layout.left, layout.top, layout.right,
                      layout.bottom);
    }
    // The lower labels begin below the upper ones' ink.
    EXPECT_GT(ink_of("OCEAN", 6, 203, 182).top, ink_of("ATLANTIC", 6, 176, 168).bottom);
    EXPECT_GT(ink_of("RAN AGROUND HERE.", 6, 322, 370).top, ink_of("LA VOREL'S LAST SHIP", 6, 322, 354).bottom);
}

TEST_F(SmallFont, EveryQuizLineFitsTheScreenAtSize6) {
    for (const auto& question : quiz_questions) {
        expect_inside(question.question, 6, 0, 200, 0, 200, 639, 229);
        expect_inside(question.answers, 6, 0, 230, 0, 230, 639, 259);
    }
}

// Each row's count, one or two figures, lies inside its count box (outline at x 335
// and 360, rows 102 + 25i and 118 + 25i), a pixel clear of the outline, whatever the item's name.
TEST_F(SmallFont, TradingCountsLandInsideTheirBoxes) {
    const char* const names[] = {"AXES", "MIRRORS", "KNIVES", "RIFLES", "WHISKEY", "BLANKETS"};
    for (int i = 0; i < 6; ++i) {
        const int y = 100 + 25 * i;
        for (int count = 0; count <= 20; ++count) {
            char row[64];
            std::snprintf(row, sizeof row, "%-18s20              %d", names[i], count);
            const Box ink = ink_of(row, 6, 0, y, 250);  // the count is the only ink right of x 250
            ASSERT_FALSE(ink.empty()) << row;
            EXPECT_TRUE(ink.left >= 337 && ink.right <= 358 && ink.top >= y + 4 && ink.bottom <= y + 16)
                << '"' << row << "\": " << describe(ink);
        }
    }
}

}  // namespace
