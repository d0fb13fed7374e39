// The activities' narration: blocks of lines where they belong, each line short enough for the screen.
#include <string>
#include <vector>

#include "activities/activities.h"
#include "lesson/lesson.h"
#include "platform/graphics.h"
#include "tests/activities/activity_harness.h"

namespace activities_test {
namespace {

struct Block {
    int x, y, lines;
};

struct NarrationCase {
    const char* name;
    Routine routine;
    const char* keys;   // ESC at the first prompt that ends the program
    std::vector<Block> blocks;
};

void PrintTo(const NarrationCase& c, std::ostream* out) { *out << c.name; }

class NarrationTest : public ActivityTest, public ::testing::WithParamInterface<NarrationCase> {};

// The WHITE SMALL_FONT 7 texts of a scene stack in
// blocks at the line step of 22; every line is at most 68 characters and ends
// inside the screen.
TEST_P(NarrationTest, BlocksStartWhereTheyShouldAndFitTheScreen) {
    const NarrationCase& c = GetParam();
    WatchedSession watched(c.keys);
    EXPECT_EQ(run_single_routine(c.routine), 1);
    std::vector<TextEvent> narration;
    for (const TextEvent& text : texts(watched)) {
        if (text.font == SMALL_FONT && text.size == 7 && text.colour == WHITE) narration.push_back(text);
    }
    std::size_t line = 0;
    for (const Block& block : c.blocks) {
        for (int i = 0; i < block.lines; ++i, ++line) {
            ASSERT_LT(line, narration.size());
            EXPECT_EQ(narration[line].x, block.x) << narration[line].text;
            EXPECT_EQ(narration[line].y, block.y + 22 * i) << narration[line].text;
        }
    }
    EXPECT_EQ(line, narration.size());

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    for (const TextEvent& text : narration) {
        EXPECT_LE(text.text.size(), 68u) << text.text;
        EXPECT_LE(text.x + textwidth(text.text.c_str()), 640) << text.text;
    }
    closegraph();
}

INSTANTIATE_TEST_SUITE_P(
    Scenes, NarrationTest,
    ::testing::Values(NarrationCase{"trading_intro", show_trading_intro, "\\e", {{0, 160, 2}, {0, 240, 6}}},
                      NarrationCase{"trading_return", show_trading_return, "\\e", {{0, 240, 3}, {0, 360, 2}}},
                      NarrationCase{"canoe_trip", show_canoe_trip, "\\e", {{0, 220, 5}}},
                      NarrationCase{"canoe_race", show_canoe_race, "\\e\\e", {{0, 230, 3}, {140, 320, 1}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityTest, RaceNamesTheLearnersCanoeAndWaitsForAKey) {
    WatchedSession watched("\\e\\e");
    EXPECT_EQ(run_single_routine(show_canoe_race), 1);
    const auto events = watched.events();
    const auto at = [&](const std::string& event) {
        return std::find(events.begin(), events.end(), event) - events.begin();
    };
    const auto canoe = at("text 140 320 15 2 7 \"YOU ARE IN THE UPPER BROWN CANOE.\"");
    const auto start = at("text 160 360 14 2 7 \"PRESS A KEY TO START THE RACE.\"");
    const auto wait = at("wait key");
    EXPECT_LT(canoe, start);
    EXPECT_LT(start, wait);
    EXPECT_LT(wait, static_cast<long>(events.size()));
}

}  // namespace
}  // namespace activities_test
