// The second expedition's test harness: fixture pictures, XOR helpers, the pacing of a log.
#include "tests/second_expedition/expedition_harness.h"

#include <filesystem>

#include "picture/picture_file.h"
#include "graphics/graphics.h"
#include "platform/headless/headless_backend.h"

namespace second_expedition_test {

using first_expedition_test::fixture_colour;

namespace {

// Buffers and picture files share this width, so y * width + x finds the same pixel in both.
constexpr int width = platform::screen_width;

void write_fixture(const std::string& name, int height, const std::vector<std::uint8_t>& pixels) {
    const auto written =
        picture_file::write_picture(name, width, height, pixels, picture_file::full_palette(platform::default_palette));
    // A failed assertion returns from this helper only; SetUp goes on to the next fixture, with
    // the failure recorded.
    ASSERT_TRUE(written) << name << ": " << written.reason();
}

// Buffer row y takes the colours of screen row top + y, so a picture placed at `top` continues the
// full-screen field.
std::vector<std::uint8_t> field(int top, int height) {
    std::vector<std::uint8_t> pixels(width * height);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) pixels[y * width + x] = fixture_colour(x, top + y);
    }
    return pixels;
}

// The ring is in screen coordinates, hence the subtraction of `top`. It must lie within the
// buffer's rows, as the index is not checked.
void black_ring(std::vector<std::uint8_t>& pixels, int top, const platform::Rect& ring) {
    for (int y = ring.top; y <= ring.bottom; ++y) {
        for (int x = ring.left; x <= ring.right; ++x) {
            const bool edge = x == ring.left || x == ring.right || y == ring.top || y == ring.bottom;
            if (edge) pixels[(y - top) * width + x] = BLACK;
        }
    }
}

// A target picture placed at row `top`, reaching below both rings.
void write_target(const std::string& name, int top) {
    // One row is kept below the lower ring: for top 188 this gives 298 + 2 - 188 = 112 rows,
    // screen rows 188 to 299.
    const int height = target_ring.bottom + 2 - top;
    std::vector<std::uint8_t> pixels = field(top, height);
    black_ring(pixels, top, target_ring);
    black_ring(pixels, top, island_ring);
    write_fixture(name, height, pixels);
}

}  // namespace

void ExpeditionTest::SetUp() {
    SceneTest::SetUp();
    write_fixture("hunter.bgi", platform::screen_height, field(0, platform::screen_height));
    write_fixture("fort.bgi", platform::screen_height, field(0, platform::screen_height));
    write_target("deer.bgi", 188);
    write_target("vorel.bgi", 160);
    const std::vector<std::uint8_t> fallen(width * fallen_rows, fallen_colour);
    write_fixture("deaddeer.bgi", fallen_rows, fallen);
    write_fixture("deadvor.bgi", fallen_rows, fallen);
}

std::int64_t ExpeditionTest::ms_into_run(std::string_view event) const {
    if (backend_.events().empty()) return -1;
    const auto start = test_support::split_event(backend_.events().front());
    for (const std::string& line : backend_.events()) {
        const auto logged = test_support::split_event(line);
        // Times count from the first event, whatever its kind; if that line cannot be split, the
        // result is -1.
        if (start && logged && logged->event == event) return logged->ms - start->ms;
    }
    return -1;
}

std::vector<Pacing> pacing(const std::vector<std::string>& events) {
    std::vector<Pacing> runs;
    for (const std::string& event : events) {
        // Skipped events do not break a run: "delay 50", a key, "delay 50" gives {"delay 50", 2}.
        if (!event.starts_with("delay ") && !event.starts_with("cue ")) continue;
        // Only delays are joined; a repeated cue gets its own entry, and a cue between equal
        // delays starts a new run.
        if (!runs.empty() && runs.back().first == event && event.starts_with("delay ")) {
            ++runs.back().second;
        } else {
            runs.emplace_back(event, 1);
        }
    }
    return runs;
}

}  // namespace second_expedition_test
