// The first expedition's test harness: fixture pictures in a scratch folder, log readers.
#include "tests/support/scene_harness.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "picture/picture_file.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

namespace first_expedition_test {

namespace {

// Square black rings around the seeds of the world map's fills, in a field of
// fixture colours; the seeds' own rings are the regions the fills must stay in.
// The crossing's seeds and France's each have one; the return's lie inside them.
std::vector<Point> world_seeds() {
    std::vector<Point> seeds{france_seed()};
    for (const Point& seed : crossing_green_seeds()) seeds.push_back(seed);
    return seeds;
}

std::vector<std::uint8_t> fixture_field() {
    std::vector<std::uint8_t> pixels(platform::screen_width * platform::screen_height);
    for (int y = 0; y < platform::screen_height; ++y) {
        for (int x = 0; x < platform::screen_width; ++x) pixels[y * platform::screen_width + x] = fixture_colour(x, y);
    }
    return pixels;
}

std::vector<std::uint8_t> world_fixture() {
    std::vector<std::uint8_t> pixels = fixture_field();
    for (const auto& [sx, sy] : world_seeds()) {
        for (int y = sy - seed_ring_radius; y <= sy + seed_ring_radius; ++y) {
            for (int x = sx - seed_ring_radius; x <= sx + seed_ring_radius; ++x) {
                const bool ring = std::abs(x - sx) == seed_ring_radius || std::abs(y - sy) == seed_ring_radius;
                if (ring) pixels[y * platform::screen_width + x] = BLACK;
            }
        }
    }
    return pixels;
}

void write_fixture(const std::filesystem::path& file, const std::vector<std::uint8_t>& pixels) {
    const auto written = picture_file::write_picture(file, platform::screen_width, platform::screen_height, pixels,
                                                     picture_file::full_palette(platform::default_palette));
    ASSERT_TRUE(written) << written.reason();
}

}  // namespace

std::uint8_t fixture_colour(int x, int y) {
    static constexpr std::array<std::uint8_t, 6> colours = {BLUE, CYAN, MAGENTA, LIGHTGRAY, DARKGRAY, LIGHTMAGENTA};
    return colours[(x / 5 + y / 7) % colours.size()];
}

void SceneTest::SetUp() {
    scratch_.emplace("scenes");
    write_fixture(*scratch_ / "world2.bgi", world_fixture());
    write_fixture(*scratch_ / "gtlakes.bgi", fixture_field());
    write_fixture(*scratch_ / "miss.bgi", fixture_field());
    scratch_->enter();
    platform::install_backend(&backend_);
}

void SceneTest::TearDown() {
    platform::install_backend(nullptr);
    fail_allocations_after(-1);
    scratch_.reset();
}

int SceneTest::run(Routine routine, std::vector<int> keys) {
    backend_.keys.assign(keys.begin(), keys.end());
    return run_single_routine(routine);
}

std::vector<std::string> SceneTest::events(std::string_view prefix) const { return backend_.find_events(prefix); }

std::vector<TextEvent> SceneTest::texts() const { return test_support::text_events(backend_.find_events("text ")); }

}  // namespace first_expedition_test
