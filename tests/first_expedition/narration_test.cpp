// The narration screens' typed-out captions and their pauses, and the key waits (their blocks of
// lines are checked for every routine in tests/lesson/scene_rules_test.cpp).
#include <algorithm>
#include <string>

#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

struct Caption {
    const char* name;
    Routine routine;
    std::string text;
    int colour, size, start_x, row, step, pause_ms;
};

void PrintTo(const Caption& caption, std::ostream* out) { *out << caption.name; }

class TypedCaptionTest : public SceneTest, public ::testing::WithParamInterface<Caption> {};

// One character per text event on a fixed grid, each followed by its pause,
// spaces and the last character included.
TEST_P(TypedCaptionTest, TypesEveryCharacterOnItsGridWithAPauseAfterEach) {
    const Caption& caption = GetParam();
    ASSERT_EQ(run(caption.routine, {' '}), 0);
    const std::vector<std::string> all = events();
    const std::string first = "text " + std::to_string(caption.start_x) + " " + std::to_string(caption.row) + " ";
    auto at = std::find_if(all.begin(), all.end(), [&](const std::string& e) { return e.starts_with(first); });
    ASSERT_NE(at, all.end());
    for (std::size_t i = 0; i < caption.text.size(); ++i) {
        ASSERT_NE(at, all.end());
        const TextEvent typed = parse_text_event(std::string_view(*at++).substr(5));
        EXPECT_EQ(typed.text, std::string(1, caption.text[i]));
        EXPECT_EQ(typed.x, caption.start_x + static_cast<int>(i) * caption.step);
        EXPECT_EQ(typed.y, caption.row);
        EXPECT_EQ(typed.colour, caption.colour);
        EXPECT_EQ(typed.font, SMALL_FONT);
        EXPECT_EQ(typed.size, caption.size);
        ASSERT_NE(at, all.end());
        EXPECT_EQ(*at++, "delay " + std::to_string(caption.pause_ms));
    }
}

INSTANTIATE_TEST_SUITE_P(TwoCaptions, TypedCaptionTest,
                         ::testing::Values(Caption{"unlucky", show_explorer_intro, "HE WAS VERY, VERY UNLUCKY!",
                                                   LIGHTCYAN, 7, 50, 280, 20, 100},
                                           Caption{"not_well", show_forts_built,
                                                   "BUT ALL DID NOT GO WELL FOR LA VOREL.......", LIGHTRED, 5, 0, 290,
                                                   15, 200}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneTest, ExplorerIntroHoldsItsLinesThreeSecondsBeforeTheCaption) {
    ASSERT_EQ(run(show_explorer_intro, {' '}), 0);
    const std::vector<std::string> all = events();
    const auto hold = std::find(all.begin(), all.end(), "delay 3000");
    ASSERT_NE(hold, all.end());
    ASSERT_NE(hold + 1, all.end());
    EXPECT_TRUE(hold[1].starts_with("text 50 280 11 ")) << hold[1];
    EXPECT_TRUE(hold[-1].ends_with("hard working and\"")) << hold[-1];
    // 3 s, then 26 pauses of 100 ms, then the prompt.
    EXPECT_EQ(backend_.now_ms(), 3000 + 26 * 100);
    EXPECT_EQ(events("delay ").size(), 27u);
}

TEST_F(SceneTest, FortsBuiltEndsWithItsCaptionAndNoKeyWait) {
    platform::Screen last;
    backend_.on_event = [&](std::string_view event, const platform::Screen& screen) {
        if (event == "graphics close") last = screen;
    };
    ASSERT_EQ(run(show_forts_built, {' '}), 0);
    const std::vector<std::string> all = events();
    // The one key wait is the prompt before the caption; after the caption's
    // last pause the routine has returned and the run closes graphics.
    ASSERT_EQ(events("wait key").size(), 1u);
    ASSERT_GE(all.size(), 3u);
    EXPECT_EQ(all[all.size() - 3], "delay 200");
    EXPECT_EQ(all[all.size() - 2], "graphics close");
    // The screen was cleared before the caption: only its letters are left,
    // from x 0 to the last full stop at x 630, in LIGHTRED.
    const platform::Rect letters = box_not_of(last, BLACK, {0, 0, 639, 479});
    EXPECT_GE(letters.top, 280);
    EXPECT_LE(letters.bottom, 310);
    EXPECT_LE(letters.left, 5);
    EXPECT_GE(letters.right, 630);
    EXPECT_LE(letters.right, 639);
}

TEST_F(SceneTest, RoyalGrantPromisesStandFortyPixelsApart) {
    ASSERT_EQ(run(show_royal_grant, {' '}), 0);
    std::vector<int> rows;
    for (const TextEvent& text : texts()) {
        if (text.y >= 150 && text.y < 460) rows.push_back(text.y);
        if (text.y == 150) {
            EXPECT_TRUE(text.text.ends_with(" promised......")) << text.text;
        }
    }
    EXPECT_EQ(rows, (std::vector<int>{150, 190, 230, 270}));
}

}  // namespace
}  // namespace first_expedition_test
