// The tests' backend: keys from a queue, a clock that moves only by delays (and, when asked, by
// the length of each sound), the event log, and hooks that see the screen at every wait and event.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"

namespace test_support {

// What lavorel-headless does for keys, time and the log, without snapshots:
// a key wait with no key left ends the run with status 3, a delay adds its
// milliseconds (never less than none), and every event is kept as
// "<ms> <event>". The hooks run before the delay passes, before the key is
// given, and after the event is kept.
class ScriptedBackend : public platform::Backend {
public:
    ScriptedBackend() = default;
    // Keys from a key script in lavorel-headless's notation ("  \e", "{F1}");
    // a malformed script throws std::invalid_argument with the parser's message.
    explicit ScriptedBackend(std::string_view key_script);

    void present(platform::Screen&) override {}
    void delay(int ms, platform::Screen& screen) override;
    int get_key(platform::Screen& screen) override;
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override;
    std::int64_t now_ms() const override { return clock_ms; }
    void record(std::string_view event) override;
    void expect(platform::Accepts accepts, bool escape_leaves) override {
        expected.emplace_back(accepts, escape_leaves);
    }
    void show_words(std::string_view told) override { words.emplace_back(told); }

    // Queues each character of `text` as one key code.
    void type(std::string_view text);
    // The events without their times, in order; only those that begin with `prefix`.
    std::vector<std::string> events(std::string_view prefix = "") const;
    void clear_log() { log.clear(); }

    std::deque<int> keys;
    std::vector<std::string> log;               // "<ms> <event>"
    std::vector<std::filesystem::path> played;  // every sound cue, in order
    // What each wait was said to take, and the words handed over, in order.
    std::vector<std::pair<platform::Accepts, bool>> expected;
    std::vector<std::string> words;
    std::int64_t clock_ms = 0;
    // A sound cue takes the length of its WAV file, as in lavorel-headless.
    bool sounds_take_time = false;

    std::function<void(int ms, const platform::Screen&)> on_delay;
    std::function<void(const platform::Screen&)> on_key_wait;
    std::function<void(std::string_view event, const platform::Screen&)> on_event;
};

// Installs a backend for one scope and puts back the one in use before.
class InstalledBackend {
public:
    explicit InstalledBackend(platform::Backend& backend);
    ~InstalledBackend();
    InstalledBackend(const InstalledBackend&) = delete;
    InstalledBackend& operator=(const InstalledBackend&) = delete;

private:
    platform::Backend* previous_;
};

}  // namespace test_support
