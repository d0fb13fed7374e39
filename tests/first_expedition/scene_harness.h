// Test harness for the first expedition's scenes: a scripted backend that shows the tests the
// screen at every delay, key wait and event, fixture pictures in a scratch folder, and log readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/image_block.h"
#include "lesson/lesson.h"
#include "platform/backend.h"
#include "platform/screen.h"

namespace first_expedition_test {

// Keys from a list, a clock that moves only by the delays, and the event log
// ("<ms> <event>"). The hooks see the screen as it stands at that moment.
class SceneBackend final : public platform::Backend {
public:
    void present(platform::Screen&) override {}
    void delay(int ms, platform::Screen& screen) override;
    int get_key(platform::Screen& screen) override;
    void play_wav(const std::filesystem::path&, platform::Screen&) override {}
    std::int64_t now_ms() const override { return clock_ms_; }
    void record(std::string_view event) override;

    std::deque<int> keys;
    std::vector<std::string> log;
    std::function<void(int ms, const platform::Screen&)> on_delay;
    std::function<void(const platform::Screen&)> on_key_wait;
    std::function<void(std::string_view event, const platform::Screen&)> on_event;

private:
    std::int64_t clock_ms_ = 0;
};

// One outtextxy as the log gives it.
struct TextEvent {
    int x = 0, y = 0, colour = 0, font = 0, size = 0;
    std::string text;
};
// Parses the part after "text "; fails the test on a malformed line.
TextEvent parse_text_event(std::string_view event);

// A sprite's pixels (colour numbers), read from its image block.
struct Sprite {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};
Sprite sprite_of(const ImageBlock& block);
// The pixels of a screen rectangle as a sprite.
Sprite capture(const platform::Screen& screen, int left, int top, int right, int bottom);
Sprite capture(const platform::Screen& screen, const platform::Rect& area);

// Inclusive box of the pixels that differ between two screens inside `area`;
// empty when none do.
platform::Rect differing_box(const platform::Screen& a, const platform::Screen& b, const platform::Rect& area);
// Inclusive box of the pixels that are not `colour` inside `area`.
platform::Rect box_not_of(const platform::Screen& screen, int colour, const platform::Rect& area);

// A pixel of a sprite and its colour.
struct SpritePixel {
    int x = 0, y = 0, colour = 0;
};
// The pixels that the pixels of `colour` shut in: those of other colours with
// no 4-connected way out of the sprite. An outline drawn round black has some,
// all BLACK.
std::vector<SpritePixel> enclosed_by_colour(const Sprite& sprite, int colour);
// The pixels that the 4-connected region of one colour holding (x, y) shuts
// in: none for a shape filled solid from that seed.
std::vector<SpritePixel> enclosed_by_region(const Sprite& sprite, int x, int y);
// Pixels of `colour` whose four neighbours are `colour` too: the inside of
// a filled shape; none for a shape drawn in outline.
int filled_pixels(const Sprite& sprite, int colour);

// The colour a fixture picture has at (x, y): never 0, never a colour the
// scenes draw with, so fills, marks and XOR puts stand out against it.
std::uint8_t fixture_colour(int x, int y);

// Runs each test in a scratch folder made the current directory, holding
// fixture "world2.bgi", "gtlakes.bgi" and "miss.bgi" (the picture loader looks
// there first), with SceneBackend installed.
class SceneTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one routine on a freshly opened screen with these key codes.
    int run(Routine routine, std::vector<int> keys);
    // The events without their times, in order; only those starting with `prefix`.
    std::vector<std::string> events(std::string_view prefix = "") const;
    std::vector<TextEvent> texts() const;

    SceneBackend backend_;
    std::filesystem::path scratch_;
    std::filesystem::path previous_directory_;
};

// The world map fixture's closed regions: a black square ring of radius 3 around each seed.
inline constexpr int seed_ring_radius = 3;

}  // namespace first_expedition_test
