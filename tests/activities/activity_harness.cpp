// The activities' test harness: the text events and the trade reset.
#include "tests/activities/activity_harness.h"

#include <algorithm>

#include "activities/activities.h"

namespace activities_test {

std::vector<TextEvent> texts(const Session& watched) { return test_support::text_events(watched.find_events("text ")); }

void ActivityTest::reset() {
    std::fill(std::begin(item_counts), std::end(item_counts), 20);
    pelt_total = 0;
    trade_step = 0;
    // Lifts a limit left by a test; a count of 3 lets three blocks succeed first.
    fail_allocations_after(-1);
    // A run stopped by failed allocation leaves its captured frames held.
    free_canoe_frames();
    pelt_sprite.reset();
}

}  // namespace activities_test
