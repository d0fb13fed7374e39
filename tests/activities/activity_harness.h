// Test harness for the activities: a headless session whose screen the tests can watch at every
// delay and key wait, the trade reset between tests, log readers and screen comparisons.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"
#include "tests/first_expedition/scene_harness.h"

namespace activities_test {

// A Session (scripted keys, virtual clock, event log) that also hands the
// screen to the tests' hooks: at every delay before it passes, and at every
// key read before the key is given, and after every event is logged.
class WatchedSession final : public platform::Backend {
public:
    explicit WatchedSession(std::string_view key_script);
    ~WatchedSession() override;

    void present(platform::Screen& screen) override { session_.backend().present(screen); }
    void delay(int ms, platform::Screen& screen) override;
    int get_key(platform::Screen& screen) override;
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override {
        session_.backend().play_wav(file, screen);
    }
    std::int64_t now_ms() const override { return session_.now_ms(); }
    void record(std::string_view event) override;

    platform::headless::Session& session() { return session_; }
    // The events without their times that begin with `prefix`.
    std::vector<std::string> events(std::string_view prefix = "") const { return session_.find_events(prefix); }

    std::function<void(int ms, const platform::Screen&)> on_delay;
    std::function<void(const platform::Screen&)> on_key;
    std::function<void(std::string_view event, const platform::Screen&)> on_event;

private:
    platform::headless::Session session_;
};

// The log readers and screen pictures are the first expedition's scene harness's.
using first_expedition_test::box_not_of;
using first_expedition_test::capture;
using first_expedition_test::Sprite;
using first_expedition_test::sprite_of;
using first_expedition_test::TextEvent;
// The text events of the log, in order.
std::vector<TextEvent> texts(const WatchedSession& watched);

// A sprite placed on the screen at (left, top).
struct Placed {
    const Sprite* sprite;
    int left, top;
};
// Pixels of `area` that are not what `placed` shows where it lies and BLACK
// everywhere else.
int mismatches_on_black(const platform::Screen& screen, const platform::Rect& area, const std::vector<Placed>& placed);

// Every test starts with the goods and pelts of a freshly started program and
// with allocations that never fail.
class ActivityTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset();
};

}  // namespace activities_test
