// The tests' backend: lavorel-headless's own backend (its clock, log and snapshots) with keys
// the test queues, hooks that see the screen at every wait and event, and what the lesson
// handed over (sounds, the keys each wait takes, the words told).
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "platform/headless/headless_backend.h"
#include "platform/screen.h"

namespace test_support {

// What lavorel-headless does for keys, time and the log: a key wait with no key left ends the
// run with status 3 (saying where on standard error), a delay adds its milliseconds (never less
// than none), and every event is kept as "<ms> <event>" (events()). A sound cue takes no time
// unless sounds_take_time. The hooks run before the delay passes, before the key is given, and
// after the event is kept.
class ScriptedBackend : public platform::headless::HeadlessBackend {
public:
    ScriptedBackend() = default;
    // Keys from a key script in lavorel-headless's notation ("  \e", "{F1}");
    // a malformed script throws std::invalid_argument with the parser's message.
    explicit ScriptedBackend(std::string_view key_script);

    void delay(int ms, platform::Screen& screen) override;
    int get_key(platform::Screen& screen) override;
    void play_wav(const std::filesystem::path& file, platform::Screen& screen) override;
    void record(std::string_view event) override;
    void expect(platform::Accepts accepts, bool escape_leaves) override {
        expected.emplace_back(accepts, escape_leaves);
    }
    void show_words(std::string_view told) override;

    // Queues each character of `text` as one key code.
    void type(std::string_view text);
    // The events (without their time) that begin with `prefix`, in order.
    std::vector<std::string> find_events(std::string_view prefix = "") const;
    // The time of the first event that begins with `prefix`; nullopt if none.
    std::optional<std::int64_t> first_event_ms(std::string_view prefix) const;
    // Forgets the events so far.
    void clear_events() { forget_events(); }
    // Moves the clock on by `ms`, as a wait of that long would, without the delay's hook.
    void pass_time(int ms);

    std::deque<int> keys;
    std::vector<std::filesystem::path> played;  // every sound cue, in order
    // What each wait was said to take, and the words handed over, in order.
    std::vector<std::pair<platform::Accepts, bool>> expected;
    std::vector<std::string> words;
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

// The scripted backend as lavorel-headless runs: installed for the life of the object (the
// previous backend put back afterwards), its sound cues taking the length of their files.
//
//     test_support::Session session("\e");
//     EXPECT_EQ(run_single_routine(title_screen), 1);
//     EXPECT_EQ(session.find_events("scene ").size(), 1u);
class Session : public ScriptedBackend {
public:
    explicit Session(std::string_view key_script = "");
    ~Session() override;
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    platform::Screen& screen() const { return platform::screen(); }

private:
    platform::Backend* previous_;
};

// A log line "<ms> <event>" split into its time and its event; nullopt when it is not one.
struct LoggedEvent {
    std::int64_t ms;
    std::string_view event;
};
std::optional<LoggedEvent> split_event(std::string_view line);

}  // namespace test_support
