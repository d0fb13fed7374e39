// A backend for the platform tests: scripted keys, a counting clock, and every event kept.
#pragma once

#include <deque>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/backend.h"
#include "platform/exit.h"
#include "platform/graphics.h"
#include "platform/screen.h"

class FakeBackend final : public platform::Backend {
public:
    std::deque<int> keys;
    std::vector<std::string> events;
    std::vector<std::filesystem::path> played;
    std::int64_t clock_ms = 0;
    // What each wait was said to take, and the words handed over, in order.
    std::vector<std::pair<platform::Accepts, bool>> expected;
    std::vector<std::string> words;

    // Each character is one key code.
    void type(std::string_view text) {
        for (unsigned char c : text) keys.push_back(c);
    }

    void present(platform::Screen&) override {}
    void delay(int ms, platform::Screen&) override { clock_ms += ms; }
    int get_key(platform::Screen&) override {
        if (keys.empty()) platform::leave_program(3);
        const int key = keys.front();
        keys.pop_front();
        return key;
    }
    void play_wav(const std::filesystem::path& file, platform::Screen&) override { played.push_back(file); }
    std::int64_t now_ms() const override { return clock_ms; }
    void record(std::string_view event) override { events.emplace_back(event); }
    void expect(platform::Accepts accepts, bool escape_leaves) override { expected.emplace_back(accepts, escape_leaves); }
    void show_words(std::string_view told) override { words.emplace_back(told); }
};

// Every test starts on a freshly opened graphics screen with the fake backend installed.
class PlatformTest : public ::testing::Test {
protected:
    FakeBackend fake;

    void SetUp() override {
        platform::install_backend(&fake);
        int driver = DETECT;
        int mode = 0;
        initgraph(&driver, &mode, "");
        fake.events.clear();
        fake.words.clear();
        fake.expected.clear();
    }
    void TearDown() override { platform::install_backend(nullptr); }

    static platform::Screen& screen() { return platform::screen(); }
};

// The pixels of a rectangle as rows of hex digits, '.' for colour 0: easy to
// compare against a small bitmap written in the test.
inline std::vector<std::string> pixels_of(int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) {
            const unsigned colour = getpixel(x, y);
            row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
        }
        rows.push_back(row);
    }
    return rows;
}
