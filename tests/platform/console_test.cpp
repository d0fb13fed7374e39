// Key waits, delays, the console cursor, the line input of the trading entries and the text screen.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "tests/platform/platform_test.h"

namespace {

using Console = PlatformTest;
using Events = std::vector<std::string>;

// True when the 8 x 16 cell at (x, y) shows `c` in WHITE on BLACK.
::testing::AssertionResult shows_cell(int x, int y, unsigned char c) {
    const std::uint8_t* glyph = graphics::fonts::console_glyph(c);
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            // A glyph is 16 bytes, one per row, with the leftmost pixel in the highest bit: column
            // 3 is tested with 0x80 >> 3 = 0x10. Clear bits must be BLACK, so a cell that wasn't
            // painted over its background fails too.
            const unsigned expected = glyph[row] & (0x80 >> column) ? WHITE : BLACK;
            if (getpixel(x + column, y + row) != expected)
                return ::testing::AssertionFailure() << "cell pixel " << column << "," << row;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_F(Console, GetchRecordsTheWaitAndGivesEachCode) {
    fake.keys = {'a', 0, 59, 27};
    EXPECT_EQ(getch(), 'a');
    EXPECT_EQ(getch(), 0);  // an extended key is two codes
    EXPECT_EQ(getch(), 59);
    EXPECT_EQ(getch(), 27);
    // Each code has its own three events, so the extended key, 0 and then 59, shows up as two
    // complete waits.
    EXPECT_EQ(fake.find_events(), (Events{"accepts any", "wait key", "key 97", "accepts any", "wait key", "key 0",
                                          "accepts any", "wait key", "key 59", "accepts any", "wait key", "key 27"}));
}

TEST_F(Console, DelayRecordsAndWaitsOnTheBackendsClock) {
    delay(50);
    delay(3);
    // The fake clock only adds up what it is told to wait, 50 + 3, so the test takes no real time.
    EXPECT_EQ(fake.now_ms(), 53);
    EXPECT_EQ(fake.find_events(), (Events{"delay 50", "delay 3"}));
}

TEST(DefaultBackend, HasNoKeysSoAKeyWaitEndsWithStatusThree) {
    // A null pointer brings back the default backend. This test doesn't use the fixture, so no
    // fake is installed afterwards.
    platform::install_backend(nullptr);
    delay(100);  // no clock to wait for
    // Leaving the program is an exception here, which lets the test catch it and read the status.
    // FAIL is reached only if getch returns.
    try {
        getch();
        FAIL() << "getch returned";
    } catch (const base::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 3);
    }
}

TEST_F(Console, ReadWordTakesTheFirstWordWithinItsLimit) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        const char* word;
    };
    // Each case is typed against a limit of 4. In the backspace case "abcd" loses two characters
    // and takes 'e', giving "abe". An extended key is dropped as a pair: were only the 0 skipped,
    // 59 and 72 would come through as ';' and 'H'.
    const Case cases[] = {
        {"digits and ENTER", {'1', '2', 13}, "12"},
        {"leading blanks are skipped", {' ', ' ', '7', 13}, "7"},
        {"empty lines are skipped", {13, ' ', 13, '5', 13}, "5"},
        {"a character beyond the limit is not taken", {'1', '2', '3', '4', '5', '6', 13}, "1234"},
        {"backspace corrects", {'1', 8, '2', 13}, "2"},
        {"backspace on an empty line does nothing", {8, 8, '9', 13}, "9"},
        {"backspace makes room under the limit", {'a', 'b', 'c', 'd', 8, 8, 'e', 13}, "abe"},
        {"ESC is no exit and no character", {27, '3', 27, 13}, "3"},
        {"extended keys are ignored", {0, 59, '4', 0, 72, 13}, "4"},
        {"words after the first are dropped", {'1', '2', ' ', '3', '4', '5', '6', '7', 13}, "12"},
        {"a tab ends the word", {'8', 9, '9', 13}, "8"},
        {"letters are taken as typed", {'1', '2', 'a', 'b', 13}, "12ab"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake.clear_events();
        fake.keys.assign(c.keys.begin(), c.keys.end());
        // Every case starts at the same column, far enough from the end of the row that only the
        // limit of 4 cuts the word.
        gotoxy(60, 3);
        // Four characters and the terminator. The dots make a missing terminator or an unwritten
        // buffer show in the comparison.
        char buffer[5] = "....";
        const int length = read_word(buffer, 4);
        EXPECT_STREQ(buffer, c.word);
        EXPECT_EQ(length, static_cast<int>(std::string(c.word).size()));
        // Everything up to and including ENTER is consumed, also what was beyond the limit or
        // after the first word, so nothing spills into the next read.
        EXPECT_TRUE(fake.keys.empty());
        // One wait and one result, no event per key.
        EXPECT_EQ(fake.find_events(), (Events{"accepts digits", "wait line", "line \"" + std::string(c.word) + "\""}));
    }
}

TEST_F(Console, ReadWordEchoesAtTheConsoleCursor) {
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 639, 479);
    // Columns and rows count from 1 and cells are 8 x 16: (60 - 1) * 8 = 472 and (3 - 1) * 16 =
    // 32.
    gotoxy(60, 3);  // pixel (472, 32)
    // The line goes from "47" to "4", then "42", then "42 x", and the last two backspaces take
    // away the 'x' and the blank. Four cells have been written by then, though the word has two
    // characters.
    fake.keys = {'4', '7', 8, '2', ' ', 'x', 8, 8, 13};
    char buffer[5];
    ASSERT_EQ(read_word(buffer, 4), 2);
    EXPECT_STREQ(buffer, "42");
    EXPECT_TRUE(shows_cell(472, 32, '4'));
    EXPECT_TRUE(shows_cell(480, 32, '2'));
    EXPECT_TRUE(shows_cell(488, 32, ' '));  // blanked by BACKSPACE
    EXPECT_TRUE(shows_cell(496, 32, ' '));
    // The red background must survive one pixel outside the four cells on each side: 504 is 472 +
    // 4 * 8 and 48 is 32 + 16.
    EXPECT_EQ(getpixel(471, 32), unsigned(RED));
    EXPECT_EQ(getpixel(504, 32), unsigned(RED));
    EXPECT_EQ(getpixel(472, 31), unsigned(RED));
    EXPECT_EQ(getpixel(472, 48), unsigned(RED));
}

TEST_F(Console, BlanksBeforeTheWordAreNeitherKeptNorEchoedSoTheyNeverFillTheRow) {
    setfillstyle(SOLID_FILL, RED);
    bar(0, 0, 639, 479);
    // Far more blanks than the 21 cells from column 60 to the end of the row.
    for (const int tab : {0, 1}) {
        SCOPED_TRACE(tab ? "tabs" : "spaces");
        gotoxy(60, 3);
        fake.keys.assign(30, tab ? 9 : ' ');
        fake.keys.insert(fake.keys.end(), {'1', '5', 13});
        char buffer[5];
        ASSERT_EQ(read_word(buffer, 4), 2);
        EXPECT_STREQ(buffer, "15");
        // The word stands at the cursor, as if no blank had been typed.
        EXPECT_TRUE(shows_cell(472, 32, '1'));
        EXPECT_TRUE(shows_cell(480, 32, '5'));
        // The cell after the word is still red, so no blank was echoed there.
        EXPECT_EQ(getpixel(488, 32), unsigned(RED));
    }
}

TEST_F(Console, ReadWordStopsAtTheEndOfTheRow) {
    gotoxy(79, 1);
    fake.keys = {'1', '2', '3', 13};
    char buffer[5];
    // The end of the row cuts the word before the limit of 4 does. The '3' is dropped, not wrapped
    // to the next row.
    EXPECT_EQ(read_word(buffer, 4), 2);  // columns 79 and 80 only
    EXPECT_STREQ(buffer, "12");
}

TEST_F(Console, ReadWordEndsWithStatusThreeWhenTheKeysRunOut) {
    // There is no ENTER, so read_word asks for a third key, finds the queue empty and leaves by
    // the exception instead of returning "12".
    fake.keys = {'1', '2'};
    char buffer[5];
    try {
        read_word(buffer, 4);
        FAIL() << "read_word returned";
    } catch (const base::ProgramExit& exit) {
        EXPECT_EQ(exit.status, 3);
    }
}

TEST_F(Console, TheTextScreenIsWhiteOnBlackWithTheStandardColours) {
    palettetype picture{16, {}};
    // Every colour is changed, so the comparison with the default palette fails if closing
    // graphics leaves even one as it was.
    for (auto& entry : picture.colors) entry = 9;
    setallpalette(&picture);
    // This pixel lies inside the first text cell, where every pixel must be WHITE or BLACK, so a
    // leftover from the picture would be caught below.
    putpixel(3, 3, RED);
    closegraph();
    EXPECT_EQ(fake.find_events(), Events{"graphics close"});
    EXPECT_EQ(screen().palette, platform::default_palette);
    graphics::print_text_screen("Ab\nc");
    EXPECT_TRUE(shows_cell(0, 0, 'A'));
    EXPECT_TRUE(shows_cell(8, 0, 'b'));
    EXPECT_TRUE(shows_cell(0, 16, 'c'));
}

TEST_F(Console, TheTextScreenScrollsAfterItsLastRow) {
    closegraph();
    std::string lines;
    // The letters run from 'A' to 'Z' and on to 'D' for the thirtieth line. The newline after that
    // one finds the 30-row screen full and scrolls it once: 'A' leaves at the top and 'z' gets the
    // last row.
    for (int row = 0; row < 30; ++row) lines += static_cast<char>('A' + row % 26) + std::string("\n");
    graphics::print_text_screen(lines + "z");
    EXPECT_TRUE(shows_cell(0, 0, 'B'));
    EXPECT_TRUE(shows_cell(0, 28 * 16, 'D'));  // row 30's 'D' moved up one
    EXPECT_TRUE(shows_cell(0, 29 * 16, 'z'));
}

}  // namespace
