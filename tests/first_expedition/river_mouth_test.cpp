// The river's mouth: the key that is no way out, the claimed area on the map, the flag-bearer's walk and last pose.
#include <array>
#include <optional>

#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

// The ends of both legs of each pose, relative to the figure's dx.
constexpr std::array<std::array<std::array<int, 2>, 2>, 4> leg_ends = {{
    {{{53, 281}, {39, 290}}},
    {{{85, 286}, {28, 286}}},
    {{{57, 286}, {36, 286}}},
    {{{45, 280}, {57, 286}}},
}};

TEST_F(SceneTest, FlagBearerWalksNinetyTwoPosesEachAloneOnTheScreen) {
    std::vector<int> expected_dx;
    for (int x = 0; x <= 440; x += 20) {
        for (const int dx : {x, x, x + 20, x + 20}) expected_dx.push_back(dx);
    }
    int pose = 0, wrong = 0;
    bool walking = false;
    backend_.on_event = [&](std::string_view event, const platform::Screen&) {
        if (event.starts_with("text 30 340 ")) walking = true;
    };
    backend_.on_delay = [&](int ms, const platform::Screen& screen) {
        if (!walking) return;
        EXPECT_EQ(ms, 100);
        ASSERT_LT(pose, 92);
        const int dx = expected_dx[pose];
        bool right = screen.at(dx + 43, 215) == WHITE     // head
                     && screen.at(dx + 73, 200) == WHITE  // pole
                     && screen.at(dx + 45, 240) == WHITE  // body
                     && screen.at(dx + 53, 170) == GREEN && screen.at(dx + 53, 176) == WHITE &&
                     screen.at(dx + 53, 182) == RED;
        for (const auto& [x, y] : leg_ends[pose % 4]) right = right && screen.at(dx + x, y) == WHITE;
        // The pose before it was erased completely: nothing else above the ground, and
        // the ground whole but for this pose's legs; the pole's foot stands on it.
        const platform::Rect drawn = box_not_of(screen, BLACK, {0, 0, 639, claimed_ground_top - 1});
        right = right && drawn.left >= dx + 25 && drawn.right <= dx + 85 && drawn.top == 166 && drawn.bottom == 262;
        for (int y = claimed_ground_top; y <= claimed_ground_bottom; ++y)
            for (int x = 0; x <= 639; ++x) {
                const std::uint8_t pixel = screen.at(x, y);
                right = right && (pixel == BROWN || (pixel == WHITE && x >= dx + 25 && x <= dx + 85));
            }
        right = right && screen.at(dx + 73, 262) == WHITE && screen.at(dx + 73, claimed_ground_top) == BROWN;
        for (int y = claimed_ground_bottom + 1; y <= 330; ++y)
            for (int x = 0; x <= 639; ++x) right = right && screen.at(x, y) == BLACK;
        wrong += !right;
        ++pose;
    };
    std::optional<platform::Screen> last;
    int waits = 0;
    backend_.on_key_wait = [&](const platform::Screen& screen) {
        if (++waits == 3) last = screen;
    };
    ASSERT_EQ(run(show_river_mouth, {' ', ' ', ' '}), 0);
    EXPECT_EQ(pose, 92);
    EXPECT_EQ(wrong, 0);

    // The last pose stands at dx 460 with one arm raised beside the head and the pole free.
    ASSERT_TRUE(last);
    struct Pixel {
        int x, y, colour;
    };
    const Pixel pixels[] = {
        {512, 232, WHITE}, {525, 219, WHITE}, {514, 207, WHITE},  // the raised arm
        {531, 234, BLACK}, {523, 242, BLACK}, {528, 238, BLACK},  // the arms that held the pole
        {533, 234, WHITE}, {517, 236, WHITE},                     // pole and body edge put back
        {510, 250, WHITE}, {505, 280, WHITE}, {517, 286, WHITE},  // legs of pose 4
    };
    for (const Pixel& pixel : pixels) EXPECT_EQ(last->at(pixel.x, pixel.y), pixel.colour) << pixel.x << "," << pixel.y;
    for (int y = 187; y <= 262; ++y) EXPECT_EQ(last->at(533, y), WHITE) << "pole at row " << y;
    // The pole is planted in the ground: its foot on the ground's top row.
    EXPECT_EQ(last->at(533, claimed_ground_top), BROWN);
    EXPECT_EQ(last->at(533, claimed_ground_top - 1), WHITE);
}

TEST_F(SceneTest, ClaimedAreaIsFramedOnTheMapWithADarkCaption) {
    std::optional<platform::Screen> prompt, map;
    int waits = 0;
    backend_.on_key_wait = [&](const platform::Screen& screen) {
        ++waits;
        if (waits == 1) prompt = screen;
        if (waits == 2) map = screen;
    };
    ASSERT_EQ(run(show_river_mouth, {' ', ' ', ' '}), 0);
    // The yellow prompt is seen through the standard palette, before the map's.
    ASSERT_TRUE(prompt);
    EXPECT_EQ(prompt->palette, platform::default_palette);
    const std::vector<std::string> yellow = events("text 100 380 14 2 6 ");
    EXPECT_EQ(yellow, std::vector<std::string>{"text 100 380 14 2 6 \"PRESS A KEY TO SEE THE TERRITORY HE CLAIMED.\""});
    ASSERT_TRUE(map);
    for (const auto& [x, y] : {std::pair{209, 93}, {424, 93}, {209, 323}, {424, 323}, {300, 93}, {209, 200}}) {
        EXPECT_EQ(map->at(x, y), 11) << x << "," << y;
    }
    EXPECT_EQ(map->at(300, 200), fixture_colour(300, 200));
    EXPECT_EQ(map->at(208, 93), fixture_colour(208, 93));

    std::vector<TextEvent> caption;
    for (const TextEvent& text : texts()) {
        if (text.x == 330) caption.push_back(text);
    }
    ASSERT_EQ(caption.size(), 3u);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    const int step = textheight("H") + 2;
    const char* lines[] = {"LA VOREL CLAIMED THE AREA", "MARKED WITHIN THE YELLOW", "RECTANGLE."};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(caption[i].text, lines[i]);
        EXPECT_EQ(caption[i].y, 355 + i * step);
        EXPECT_EQ(caption[i].colour, 0);
        EXPECT_EQ(caption[i].size, 6);
    }
    EXPECT_EQ(events("picture "), std::vector<std::string>{"picture miss.bgi 0"});
}

struct KeyCase {
    const char* name;
    std::vector<int> keys;
    int waits;
};

void PrintTo(const KeyCase& key_case, std::ostream* out) { *out << key_case.name; }

class TerritoryKeyTest : public SceneTest, public ::testing::WithParamInterface<KeyCase> {};

// The territory prompt takes one code and does not look at it: ESC goes on,
// and the second code of an extended key answers the map's prompt.
TEST_P(TerritoryKeyTest, AnyCodeGoesOn) {
    EXPECT_EQ(run(show_river_mouth, GetParam().keys), 0);
    EXPECT_EQ(events("wait key").size(), static_cast<std::size_t>(GetParam().waits));
    EXPECT_EQ(events("delay 100").size(), 92u);
}

INSTANTIATE_TEST_SUITE_P(Keys, TerritoryKeyTest,
                         ::testing::Values(KeyCase{"esc", {27, ' ', ' '}, 3}, KeyCase{"extended", {0, 59, ' '}, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace first_expedition_test
