// The second expedition's texts: the hunt's captions, the landing mark and label (narration blocks
// and line fit are checked for every routine in tests/lesson/scene_rules_test.cpp).
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"
#include "tests/second_expedition/expedition_harness.h"

namespace second_expedition_test {
namespace {

constexpr const char* prompt = "Press any key to continue or ESC to exit.";

// The hunt's captions come after the shot, in the smaller size.
TEST_F(ExpeditionTest, HuntCaptionsFollowTheShot) {
    ASSERT_EQ(run(show_hunting, {' ', ' '}), 0);
    std::vector<TextEvent> captions;
    for (const TextEvent& text : texts()) {
        if (text.size == 6 && text.font == SMALL_FONT && text.text != prompt) captions.push_back(text);
    }
    ASSERT_EQ(captions.size(), 2u);
    EXPECT_EQ(captions[0].text, "THE CANOEISTS WOULD COOK AND SMOKE THE MEAT FROM THE DEER.");
    EXPECT_EQ(captions[1].text, "IT WOULD LAST THEM FOR A FEW WEEKS.");
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    EXPECT_EQ(captions[0].y, 220);
    EXPECT_EQ(captions[1].y, 220 + textheight("H") + 2);
}

// The mutiny leaves graphics open and its narration standing; the others restart.
TEST_F(ExpeditionTest, OnlyTheMutinyEndsWithoutARestart) {
    ASSERT_EQ(run(show_mutiny, {' '}), 0);
    EXPECT_EQ(events("graphics "), (std::vector<std::string>{"graphics open", "graphics close"}));
    const std::vector<TextEvent> lines = texts();
    ASSERT_GE(lines.size(), 7u);
    EXPECT_TRUE(lines[6].text.ends_with("MUTINY.")) << lines[6].text;
    for (Routine routine : {show_landing_map, show_hunting, show_death}) {
        backend_.clear_events();
        ASSERT_EQ(run(routine, {' ', ' '}), 0);
        EXPECT_EQ(events("graphics ").size(), 4u);
    }
}

TEST_F(ExpeditionTest, LandingMarkAndLabelAreBlackWithTheSecondLine16RowsDown) {
    static platform::Screen marked;
    backend_.on_key_wait = [](const platform::Screen& screen) { marked = screen; };
    ASSERT_EQ(run(show_landing_map, {' '}), 0);
    EXPECT_EQ(events("picture "), std::vector<std::string>{"picture miss.bgi 0"});
    const std::vector<TextEvent> lines = texts();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].text, "LA VOREL'S LAST SHIP");
    EXPECT_EQ(lines[1].text, "RAN AGROUND HERE.");
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(lines[i].x, 322);
        EXPECT_EQ(lines[i].colour, BLACK);
        EXPECT_EQ(lines[i].font, SMALL_FONT);
        EXPECT_EQ(lines[i].size, 6);
        EXPECT_TRUE(fits_the_screen(lines[i]));
    }
    EXPECT_EQ(lines[0].y, 354);
    EXPECT_EQ(lines[1].y, 354 + 16);
    // The circled cross: both arms end on the circle.
    for (int d = -10; d <= 10; ++d) {
        EXPECT_EQ(marked.at(350 + d, 319), BLACK) << d;
        EXPECT_EQ(marked.at(350, 319 + d), BLACK) << d;
    }
    EXPECT_EQ(marked.at(350 + 7, 319 - 7), BLACK);  // on the circle, between the arms
    EXPECT_EQ(marked.at(350 + 4, 319 - 4), first_expedition_test::fixture_colour(354, 315));
    EXPECT_EQ(marked.at(361, 319), first_expedition_test::fixture_colour(361, 319));
    // The label's letters are black on the map, which has no black of its own there.
    int black = 0;
    for (int y = 354; y <= 390; ++y) {
        for (int x = 322; x <= 560; ++x) black += marked.at(x, y) == BLACK;
    }
    EXPECT_GT(black, 100);
}

}  // namespace
}  // namespace second_expedition_test
