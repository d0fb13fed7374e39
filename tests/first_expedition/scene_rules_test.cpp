// Rules every first-expedition scene keeps: a sprite without memory ends the program (that every
// line fits the screen is checked for every routine in tests/lesson/scene_rules_test.cpp).
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "tests/support/scene_harness.h"

namespace first_expedition_test {
namespace {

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

INSTANTIATE_TEST_SUITE_P(EverySprite, SpriteMemoryTest,
                         ::testing::Values(Starved{"ship", show_atlantic_crossing, {'x'}, 0},
                                           Starved{"wreck", show_griffon, {'x'}, 0},
                                           Starved{"griffon", show_griffon, {'x'}, 1},
                                           Starved{"portage_a", show_portaging, {' ', 'x'}, 0},
                                           Starved{"portage_b", show_portaging, {' ', 'x'}, 1},
                                           Starved{"portage_c", show_portaging, {' ', 'x'}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace first_expedition_test
