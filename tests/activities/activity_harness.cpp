// The activities' test harness: the installed scripted backend and the trade reset.
#include "tests/activities/activity_harness.h"

#include <algorithm>

#include "activities/activities.h"

namespace activities_test {

// The backend in force is saved before this one replaces it, so nested sessions must end in
// reverse order of creation.
WatchedSession::WatchedSession(std::string_view key_script)
    : ScriptedBackend(key_script), previous_(&platform::backend()) {
    sounds_take_time = true;
    platform::install_backend(this);
}

WatchedSession::~WatchedSession() { platform::install_backend(previous_); }

std::vector<TextEvent> texts(const WatchedSession& watched) {
    return test_support::text_events(watched.events("text "));
}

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
