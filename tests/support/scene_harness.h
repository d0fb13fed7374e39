// Test harness for the first expedition's scenes: tests/support's scripted backend, fixture
// pictures in a scratch folder, and log readers.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "frame/image_block.h"
#include "lesson/lesson.h"
#include "platform/backend.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"
#include "tests/support/screen_compare.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/text_events.h"

namespace first_expedition_test {

// The scripted backend, the text events and the screen comparisons are tests/support's.
using SceneBackend = test_support::ScriptedBackend;
using test_support::box_not_of;
using test_support::capture;
using test_support::differing_box;
using test_support::enclosed_by_colour;
using test_support::enclosed_by_region;
using test_support::filled_pixels;
using test_support::parse_text_event;
using test_support::Sprite;
using test_support::sprite_of;
using test_support::SpritePixel;
using test_support::TextEvent;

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
    std::optional<test_support::ScratchFolder> scratch_;
};

// The world map fixture's closed regions: a black square ring of radius 3 around each seed.
inline constexpr int seed_ring_radius = 3;

}  // namespace first_expedition_test
