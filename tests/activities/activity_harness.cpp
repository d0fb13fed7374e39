// The activities' test harness: a watched headless session, the text log reader and a screen comparison.
#include "tests/activities/activity_harness.h"

#include <algorithm>

#include "activities/activities.h"

namespace activities_test {

WatchedSession::WatchedSession(std::string_view key_script) : session_(key_script) {
    platform::install_backend(this);
}

// The session's own destructor then puts back the backend it found.
WatchedSession::~WatchedSession() { platform::install_backend(&session_.backend()); }

void WatchedSession::delay(int ms, platform::Screen& screen) {
    if (on_delay) on_delay(ms, screen);
    session_.backend().delay(ms, screen);
}

int WatchedSession::get_key(platform::Screen& screen) {
    if (on_key) on_key(screen);
    return session_.backend().get_key(screen);
}

void WatchedSession::record(std::string_view event) {
    session_.backend().record(event);
    if (on_event) on_event(event, platform::screen());
}

std::vector<TextEvent> texts(const WatchedSession& watched) {
    std::vector<TextEvent> found;
    for (const std::string& event : watched.events("text ")) {
        found.push_back(first_expedition_test::parse_text_event(std::string_view(event).substr(5)));
    }
    return found;
}

int mismatches_on_black(const platform::Screen& screen, const platform::Rect& area, const std::vector<Placed>& placed) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            int expected = 0;
            for (const Placed& p : placed) {
                const int sx = x - p.left;
                const int sy = y - p.top;
                if (sx >= 0 && sx < p.sprite->width && sy >= 0 && sy < p.sprite->height) expected = p.sprite->at(sx, sy);
            }
            if (screen.at(x, y) != expected) ++count;
        }
    }
    return count;
}

void ActivityTest::reset() {
    std::fill(std::begin(item_counts), std::end(item_counts), 20);
    pelt_total = 0;
    trade_step = 0;
    fail_allocations_after(-1);
    free_canoe_frames();
    pelt_sprite.reset();
}

}  // namespace activities_test
