// Rules every first-expedition scene keeps: each line fits the screen, and a sprite without memory ends the program.
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/first_expedition/scene_harness.h"

namespace first_expedition_test {
namespace {

struct SceneRun {
    const char* name;
    Routine routine;
    std::vector<int> keys;
};

void PrintTo(const SceneRun& scene, std::ostream* out) { *out << scene.name; }

const SceneRun scene_runs[] = {
    {"explorer_intro", show_explorer_intro, {' '}},
    {"atlantic_crossing", show_atlantic_crossing, {' '}},
    {"fort_frontenac", show_fort_frontenac, {' ', ' '}},
    {"griffon", show_griffon, {' ', ' '}},
    {"royal_grant", show_royal_grant, {' '}},
    {"portaging", show_portaging, {' ', ' '}},
    {"forts_built", show_forts_built, {' '}},
    {"river_mouth", show_river_mouth, {' ', ' ', ' '}},
    {"trip_success", show_trip_success, {' '}},
    {"return_voyage", show_return_voyage, {' '}},
    {"colony_voyage_intro", show_colony_voyage_intro, {' '}},
};

class LineFitTest : public SceneTest, public ::testing::WithParamInterface<SceneRun> {};

// Every text of the scene is at most 68 characters and lies within x 0-639 in
// the font and size it was drawn in.
TEST_P(LineFitTest, EveryLineFitsTheScreen) {
    const SceneRun& scene = GetParam();
    if (scene.routine == show_return_voyage) {
        ASSERT_EQ(run(show_atlantic_crossing, {' '}), 0);   // the sprite it sails
        backend_.log.clear();
    }
    ASSERT_EQ(run(scene.routine, scene.keys), 0);
    const std::vector<TextEvent> lines = texts();
    ASSERT_FALSE(lines.empty());
    for (const TextEvent& line : lines) {
        settextstyle(line.font, HORIZ_DIR, line.size);
        EXPECT_LE(line.text.size(), 68u) << line.text;
        EXPECT_GE(line.x, 0) << line.text;
        EXPECT_LE(line.x + textwidth(line.text.c_str()), 640) << line.text << " at size " << line.size;
    }
}

INSTANTIATE_TEST_SUITE_P(AllScenes, LineFitTest, ::testing::ValuesIn(scene_runs),
                         [](const auto& info) { return std::string(info.param.name); });

struct Starved {
    const char* name;
    Routine routine;
    std::vector<int> keys;
    int allocations_that_succeed;
};

void PrintTo(const Starved& starved, std::ostream* out) { *out << starved.name; }

class SpriteMemoryTest : public SceneTest, public ::testing::WithParamInterface<Starved> {};

// No sprite buffer means the out-of-heap end, status 12 after one key, and
// nothing is put from a missing buffer.
TEST_P(SpriteMemoryTest, EndsTheProgramWithStatus12) {
    const Starved& starved = GetParam();
    fail_allocations_after(starved.allocations_that_succeed);
    EXPECT_EQ(run(starved.routine, starved.keys), 12);
    EXPECT_TRUE(events("delay 50").empty());
    EXPECT_TRUE(events("delay 20").empty());
    EXPECT_TRUE(events("delay 200").empty());
}

INSTANTIATE_TEST_SUITE_P(
    EverySprite, SpriteMemoryTest,
    ::testing::Values(Starved{"ship", show_atlantic_crossing, {'x'}, 0},
                      Starved{"wreck", show_griffon, {'x'}, 0}, Starved{"griffon", show_griffon, {'x'}, 1},
                      Starved{"portage_a", show_portaging, {' ', 'x'}, 0},
                      Starved{"portage_b", show_portaging, {' ', 'x'}, 1},
                      Starved{"portage_c", show_portaging, {' ', 'x'}, 2}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace first_expedition_test
