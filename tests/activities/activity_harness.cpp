// The activities' test harness: a watched headless session, log readers and screen comparisons.
#include "tests/activities/activity_harness.h"

#include <algorithm>
#include <charconv>

#include "activities/activities.h"
#include "frame/picture_file.h"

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
        TextEvent text;
        const char* cursor = event.data() + 5;
        const char* end = event.data() + event.size();
        for (int* field : {&text.x, &text.y, &text.colour, &text.font, &text.size}) {
            const auto [next, error] = std::from_chars(cursor, end, *field);
            EXPECT_EQ(error, std::errc()) << event;
            cursor = next + 1;
        }
        // The text stands in double quotes, with \" and \\ escaped.
        const std::string_view quoted(cursor + 1, static_cast<std::size_t>(end - cursor - 2));
        for (std::size_t i = 0; i < quoted.size(); ++i) {
            if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
            text.text += quoted[i];
        }
        found.push_back(text);
    }
    return found;
}

Sprite sprite_of(const ImageBlock& block) {
    Sprite sprite;
    if (!block) return sprite;
    sprite.width = (block[0] | block[1] << 8) + 1;
    sprite.height = (block[2] | block[3] << 8) + 1;
    const std::size_t size = picture_file::block_size(sprite.width, sprite.height);
    sprite.pixels = picture_file::unpack_block({block.get(), size}, sprite.height);
    return sprite;
}

Sprite capture(const platform::Screen& screen, const platform::Rect& area) {
    Sprite sprite{area.right - area.left + 1, area.bottom - area.top + 1, {}};
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) sprite.pixels.push_back(screen.at(x, y));
    }
    return sprite;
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

platform::Rect box_not_of(const platform::Screen& screen, int colour, const platform::Rect& area) {
    platform::Rect box;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (screen.at(x, y) == colour) continue;
            if (box.empty()) {
                box = {x, y, x, y};
            } else {
                box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
            }
        }
    }
    return box;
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
