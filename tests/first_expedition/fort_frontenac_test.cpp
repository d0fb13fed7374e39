// Fort Frontenac: the narration on the map, the label, the arrow and the hollow mark at the fort.
#include <algorithm>
#include <optional>

#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

// Runs the scene on two key presses and judges the screen as it stood at the second key wait, then
// the texts and pictures recorded during the run. Exact pixels fix the arrow and mark, while
// neighbours that must keep the fixture's colour show that neither spreads.
TEST_F(SceneTest, FortFrontenacIsMarkedByAnArrowAndAHollowSquare) {
    std::optional<platform::Screen> map;
    int waits = 0;
    backend_.on_key_wait = [&](const platform::Screen& screen) {
        // Copied at the second wait only, since the screen may change afterwards.
        if (++waits == 2) map = screen;
    };
    ASSERT_EQ(run(show_fort_frontenac, {' ', ' '}), 0);
    ASSERT_TRUE(map);
    // The shaft ends at row 285, directly above the mark's top row.
    for (int y = 240; y <= 285; ++y) EXPECT_EQ(map->at(562, y), WHITE) << "shaft at row " << y;
    // The head widens upwards, one pixel either side of x 562 at row 281 and two at row 280, so it
    // points down.
    for (const auto& [x, y] : {std::pair{561, 281}, {563, 281}, {560, 280}, {564, 280}}) {
        EXPECT_EQ(map->at(x, y), WHITE) << "head at " << x << "," << y;
    }
    // The eight border pixels of a 3 by 3 square centred on (562,287).
    for (const auto& [x, y] :
         {std::pair{561, 286}, {562, 286}, {563, 286}, {561, 287}, {563, 287}, {561, 288}, {562, 288}, {563, 288}}) {
        EXPECT_EQ(map->at(x, y), LIGHTCYAN) << "mark at " << x << "," << y;
    }
    // The mark's centre keeps the map's colour; so does the map beside the arrow.
    EXPECT_EQ(map->at(562, 287), fixture_colour(562, 287));
    EXPECT_EQ(map->at(560, 281), fixture_colour(560, 281));
    EXPECT_EQ(map->at(565, 280), fixture_colour(565, 280));

    std::vector<TextEvent> map_lines, labels;
    for (const TextEvent& text : texts()) {
        if (text.size == 6 && text.x == 0) map_lines.push_back(text);
        if (text.colour == LIGHTBLUE) labels.push_back(text);
    }
    ASSERT_EQ(map_lines.size(), 7u);
    // textheight measures in the current style, so the narration's size must be set before the row
    // spacing is computed.
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    std::size_t longest = 0;
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(map_lines[i].y, 225 + i * (textheight("H") + 2));
        longest = std::max(longest, map_lines[i].text.size());
    }
    // Counted in characters, not pixels.
    EXPECT_EQ(longest, 26u);
    ASSERT_EQ(labels.size(), 2u);
    EXPECT_EQ(labels[0].x, 540);
    EXPECT_EQ(labels[0].y, 200);
    EXPECT_EQ(labels[0].text, "FORT");
    EXPECT_EQ(labels[1].x, 520);
    EXPECT_EQ(labels[1].y, 220);
    EXPECT_EQ(labels[1].text, "FRONTENAC");
    EXPECT_EQ(events("picture "), std::vector<std::string>{"picture gtlakes.bgi 0"});
}

}  // namespace
}  // namespace first_expedition_test
