// Every caption the map scenes draw reads: in each stretch of about two letters, the pixels bordering
// the letters contrast at least 3:1 with them (WCAG relative luminance) for 85% or more.
#include <algorithm>
#include <array>
#include <cstdio>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "art/maps/maps.h"
#include "map_checks.h"
#include "platform/backend.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/text_events.h"

namespace {

// One outtextxy over a map, with the screen and palette just before it was drawn.
struct Caption {
    int x = 0, y = 0, colour = 0, font = 0, size = 0;
    std::string text;
    std::vector<std::uint8_t> ground;
    std::array<std::uint8_t, 16> palette{};
};

// Keeps each text drawn after a picture was shown, with what lay under it.
class CaptionWatcher {
public:
    void operator()(std::string_view event) {
        if (event.starts_with("picture ")) on_map_ = true;
        if (event.starts_with("graphics ")) on_map_ = false;
        if (!on_map_ || !event.starts_with("text ")) return;
        const test_support::TextEvent text = test_support::parse_text_event(event.substr(5));
        Caption caption{text.x, text.y, text.colour, text.font, text.size, text.text, {}, {}};
        // A text drawn again where it stood, in another colour, erases it.
        for (const Caption& earlier : captions)
            if (earlier.x == caption.x && earlier.y == caption.y && earlier.text == caption.text) return;
        caption.ground = map_checks::screen_pixels();
        caption.palette = platform::screen().palette;
        captions.push_back(std::move(caption));
    }
    std::vector<Caption> captions;

private:
    bool on_map_ = false;
};

struct Legibility {
    double worst_share = 1;  // the worst stretch's share of bordering pixels at 3:1 or more
    int worst_x = 0;
};

// The caption's letters drawn alone, then each stretch of about two letters'
// width, every column a stretch starts at: of the pixels bordering the
// letters (the ground under them and their 8-neighbours), the share whose
// ground contrasts 3:1 or more with the letters.
Legibility measure(const Caption& caption) {
    clearviewport();
    settextstyle(caption.font, HORIZ_DIR, caption.size);
    setcolor(WHITE);
    outtextxy(caption.x, caption.y, caption.text.c_str());
    const std::vector<std::uint8_t> ink = map_checks::screen_pixels();
    const int stretch =
        std::max(4, 2 * textwidth(caption.text.c_str()) / std::max<int>(1, static_cast<int>(caption.text.size())));
    const auto is_ink = [&](int x, int y) {
        return x >= 0 && x < 640 && y >= 0 && y < 480 && ink[map_checks::at(x, y)] == WHITE;
    };
    std::vector<int> bordering(640, 0), contrasting(640, 0);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            bool next_to_ink = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) next_to_ink = next_to_ink || is_ink(x + dx, y + dy);
            if (!next_to_ink) continue;
            ++bordering[x];
            const std::uint8_t under = caption.ground[map_checks::at(x, y)];
            if (map_checks::contrast(caption.palette[caption.colour], caption.palette[under]) >= 3.0) ++contrasting[x];
        }
    Legibility result;
    for (int left = 0; left < 640; ++left) {
        int all = 0, good = 0;
        for (int x = left; x < std::min(640, left + stretch); ++x) {
            all += bordering[x];
            good += contrasting[x];
        }
        if (all < 8) continue;  // the caption's ends: a few pixels of one stroke
        const double share = double(good) / all;
        if (share < result.worst_share) result = {share, left};
    }
    return result;
}

struct MapScene {
    const char* name;
    void (*scene)();
    const char* keys;
    bool needs_ship;
};

class CaptionLegibility : public ::testing::TestWithParam<MapScene> {};

TEST_P(CaptionLegibility, EveryCaptionOnTheMapReadsInEveryStretch) {
    // The later voyages sail the sprite the outward crossing captured.
    if (GetParam().needs_ship) map_checks::run_to_key_wait(show_atlantic_crossing, "");
    test_support::ScriptedBackend backend(GetParam().keys);
    backend.sounds_take_time = true;
    CaptionWatcher watcher;
    backend.on_event = [&](std::string_view event, const platform::Screen&) { watcher(event); };
    {
        const test_support::InstalledBackend installed(backend);
        map_checks::open_graphics();
        try {
            GetParam().scene();
        } catch (const base::ProgramExit&) {
        }
    }
    ASSERT_GE(watcher.captions.size(), 2u);
    for (const Caption& caption : watcher.captions) {
        const Legibility legibility = measure(caption);
        EXPECT_GE(legibility.worst_share, 0.85)
            << "\"" << caption.text << "\" at (" << caption.x << "," << caption.y
            << "): " << static_cast<int>(legibility.worst_share * 100) << "% from x " << legibility.worst_x;
    }
}

INSTANTIATE_TEST_SUITE_P(MapScenes, CaptionLegibility,
                         ::testing::Values(MapScene{"outward", show_atlantic_crossing, "", false},
                                           MapScene{"return", show_return_voyage, "", true},
                                           MapScene{"four_ships", show_four_ships, "", true},
                                           MapScene{"fort_frontenac", show_fort_frontenac, "x", false},
                                           MapScene{"griffon_wreck", show_griffon_wreck_map, "", false},
                                           MapScene{"claimed_area", show_claimed_area_map, "", false},
                                           MapScene{"landing", show_landing_map, "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
