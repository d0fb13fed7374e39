// Tests of show_text and the key prompts: line steps, the format buffer's limit, erasing, ESC, two-code keys.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "frame/text.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"

namespace {

using test_support::Session;

// The escaped quotes are the ones an event puts round its text, so this string can be appended
// straight to an event's numbers.
const std::string prompt_text = "\"Press any key to continue or ESC to exit.\"";

void open_graphics() {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

// The status the program leaves with while running `body`; -1 when it returns.
template <typename Body>
int exit_status_of(Body body) {
    // Only ProgramExit is caught; any other exception goes on to the test framework and fails the
    // test.
    try {
        body();
    } catch (const base::ProgramExit& exit) {
        return exit.status;
    }
    return -1;
}

// The step is in pixels: size 4 gives 4 * 8 + 2 = 34.
struct LineStepCase {
    int size;
    int step;
};

TEST(ShowText, DefaultFontLineStepIsEightTimesSizePlusTwo) {
    const LineStepCase cases[] = {{1, 10}, {2, 18}, {4, 34}, {6, 50}};
    Session session;
    open_graphics();
    for (const auto& c : cases) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, c.size);
        // show_text moves text_y on through its argument, so each case must set the start again.
        text_x = 10;
        text_y = 100;
        show_text(text_x, text_y, "first");
        show_text(text_x, text_y, "second");
        // Two lines at size 2 end at 100 + 2 * 18 = 136.
        EXPECT_EQ(text_y, 100 + 2 * c.step) << "size " << c.size;
        EXPECT_EQ(text_x, 10) << "show_text never moves x";
    }
}

TEST(ShowText, StyleChangedBetweenLinesChangesOnlyTheSecondStep) {
    Session session;
    open_graphics();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    text_x = 0;
    text_y = 100;
    show_text(text_x, text_y, "one");
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    show_text(text_x, text_y, "two");
    // Each step is taken from the style in force when its line is drawn: 18 for size 2, then 34
    // for size 4, which ends at 152.
    EXPECT_EQ(text_y, 100 + 18 + 34);
    const auto texts = session.find_events("text ");
    ASSERT_EQ(texts.size(), 2u);
    // The numbers in a text event are x, y, colour, font and size; here white is 15 and the
    // default font 0.
    EXPECT_EQ(texts[0], "text 0 100 15 0 2 \"one\"");
    EXPECT_EQ(texts[1], "text 0 118 15 0 4 \"two\"");
}

TEST(ShowText, FormatsAndCutsAtTheBufferWithoutOverrunning) {
    Session session;
    open_graphics();
    text_x = 0;
    text_y = 0;
    // The result is the number of characters after formatting: "SCORE = -1" has 10.
    EXPECT_EQ(show_text(text_x, text_y, "SCORE = %d", -1), 10);
    const std::string long_text(300, 'x');
    // 140 characters of buffer hold 139 and the terminating zero.
    EXPECT_EQ(show_text(text_x, text_y, "%s", long_text.c_str()), 139);
    const auto texts = session.find_events("text ");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], "text 0 0 15 0 1 \"SCORE = -1\"");
    // The cut line starts at y 10, one step of the size 1 font below the first.
    EXPECT_EQ(texts[1], "text 0 10 15 0 1 \"" + std::string(139, 'x') + "\"");
}

TEST(ContinuePrompt, KeyErasesThePromptFromAPlainBackground) {
    Session session("x");
    open_graphics();
    continue_prompt();
    // The prompt is erased by drawing it again at the same place in colour 0, which restores the
    // screen only where the background was colour 0 before.
    EXPECT_EQ(session.find_events("text "),
              (std::vector<std::string>{"text 160 460 15 2 5 " + prompt_text, "text 160 460 0 2 5 " + prompt_text}));
    const auto& screen = session.screen();
    for (int y = 440; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) {
            ASSERT_EQ(screen.at(x, y), 0) << "at (" << x << ", " << y << ")";
        }
    }
    EXPECT_EQ(last_key, 'x');
    // The erasing colour stays set, so whoever draws next must choose a colour first.
    EXPECT_EQ(getcolor(), BLACK);
    // text_y is left one line step below the prompt and not put back to its earlier value.
    EXPECT_EQ(text_y, 460 + textheight("H") + 2);
}

TEST(ContinuePrompt, EscLeavesWithStatusOneWithoutErasing) {
    Session session("\\e");
    open_graphics();
    EXPECT_EQ(exit_status_of([] { continue_prompt(); }), 1);
    // An erased prompt would have added a second text event in colour 0.
    EXPECT_EQ(session.find_events("text "), (std::vector<std::string>{"text 160 460 15 2 5 " + prompt_text}));
    const auto& events = session.events();
    ASSERT_GE(events.size(), 2u);
    // No exit event follows, because this test catches the exception itself instead of going
    // through run_single_routine or run_whole_lesson.
    EXPECT_EQ(events.back(), "0 graphics close");
    EXPECT_EQ(events[events.size() - 2], "0 key 27");
    EXPECT_EQ(last_key, 27);
}

TEST(KeyWaits, KeyOfTwoCodesAnswersTwoWaits) {
    // F1 is delivered as two codes, 0 and then 59.
    Session session("{F1}");
    open_graphics();
    // This wait takes only the 0. The 59 stays queued and answers continue_prompt below, which
    // therefore returns without another key press.
    EXPECT_EQ(get_key_or_quit(), 0);
    continue_prompt();
    EXPECT_EQ(last_key, 59);
    // The script is used up: the third wait ends the run.
    EXPECT_EQ(exit_status_of([] { get_key_or_quit(); }), 3);
    EXPECT_EQ(session.find_events("key "), (std::vector<std::string>{"key 0", "key 59"}));
}

}  // namespace

namespace {

// The words of `lines`, in order.
std::string words_of(const std::vector<std::string>& lines) {
    // Each word is followed by one space, whatever the spacing or line breaks were, so two blocks
    // compare equal exactly when their words and order match.
    std::string words;
    for (const auto& line : lines) {
        std::size_t start = 0;
        while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
            // At a line's last word end is npos: substr then stops at the end of the line, and the
            // next search from npos finds nothing, which ends the loop.
            const std::size_t end = line.find(' ', start);
            words += line.substr(start, end - start) + " ";
            start = end;
        }
    }
    return words;
}

TEST(BlockLines, ATranslatedBlockThatWouldPassTheEdgeIsWrappedAgainWithinItsLines) {
    Session session;
    open_graphics();
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    const struct {
        const char* name;
        std::int16_t x;
        std::vector<std::string> lines;
        bool kept;  // returned as they are
    } cases[] = {
        {"lines that fit stay as the translator broke them", 0, {"Une ligne courte,", "et une autre."}, true},
        {"a long first line moves words to the next",
         0,
         {"Il construisit le premier voilier qui navigua jamais sur les Grands Lacs et au-delà", "vers l'ouest.",
          "Fin."},
         false},
        {"from x 150 there is less room",
         150,
         {"Il repartit alors pour la France avec ses fourrures et ses hommes", "fatigués."},
         false},
        {"a block with more words than its lines can hold is left to the fit test",
         0,
         {std::string(200, 'x') + " mot"},
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Widths depend on the current text style, so the size 7 small font must be set before
        // this call.
        const auto lines = block_lines(c.x, c.lines);
        // Kept blocks must come back with the same breaks. They skip the width checks, which the
        // 200-letter word is not meant to meet.
        if (c.kept) {
            EXPECT_EQ(lines, c.lines);
            continue;
        }
        // Wrapping may use fewer lines than it was given but not more.
        EXPECT_LE(lines.size(), c.lines.size());
        EXPECT_EQ(words_of(lines), words_of(c.lines)) << "the same words in the same order";
        int widest = 0;
        for (const auto& line : lines) {
            // A sum of exactly 640 still fits, since the last column used is then 639.
            EXPECT_LE(c.x + textwidth(line.c_str()), 640) << line;
            // The widest line must be known before the evenness check, hence the second loop: with
            // a widest of 600, every line must exceed 150.
            widest = std::max(widest, textwidth(line.c_str()));
        }
        // Evened out: no line is much shorter than needed while another is full.
        for (const auto& line : lines) EXPECT_GT(textwidth(line.c_str()), widest / 4) << line;
    }
    closegraph();
}

}  // namespace
