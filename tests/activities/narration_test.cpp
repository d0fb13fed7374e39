// The canoe race's prompt (the activities' narration blocks and line lengths are checked for every
// routine in tests/lesson/scene_rules_test.cpp).
#include <string>
#include <vector>

#include "activities/activities.h"
#include "lesson/lesson.h"
#include "graphics/graphics.h"
#include "tests/activities/activity_harness.h"

namespace activities_test {
namespace {

TEST_F(ActivityTest, RaceNamesTheLearnersCanoeAndWaitsForAKey) {
    Session watched("\\e\\e");
    EXPECT_EQ(run_single_routine(show_canoe_race), 1);
    const auto events = watched.find_events();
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
