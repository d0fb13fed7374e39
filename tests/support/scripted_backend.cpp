// The tests' scripted backend, on lavorel-headless's backend.
#include "tests/support/scripted_backend.h"

#include <charconv>
#include <stdexcept>
#include <system_error>

#include "platform/headless/key_script.h"

namespace test_support {

ScriptedBackend::ScriptedBackend(std::string_view key_script) {
    const auto parsed = platform::headless::parse_key_script(key_script);
    // The queue is filled only from a script that parsed whole; a malformed one leaves no object
    // behind.
    if (!parsed) throw std::invalid_argument(parsed.reason());
    keys.assign(parsed->begin(), parsed->end());
}

void ScriptedBackend::delay(int ms, platform::Screen& screen) {
    // Each hook is tested before use because calling an empty std::function throws.
    if (on_delay) on_delay(ms, screen);
    HeadlessBackend::delay(ms, screen);
}

int ScriptedBackend::get_key(platform::Screen& screen) {
    // Runs before the queue is looked at, so a hook may still queue the key that this very wait
    // returns.
    if (on_key_wait) on_key_wait(screen);
    // With the queue empty, lavorel-headless's backend ends the run as a script run out.
    if (keys.empty()) return HeadlessBackend::get_key(screen);
    const int key = keys.front();
    keys.pop_front();
    return key;
}

void ScriptedBackend::play_wav(const std::filesystem::path& file, platform::Screen& screen) {
    // The cue is noted even when it takes no time and the base class is not called.
    played.push_back(file);
    if (sounds_take_time) HeadlessBackend::play_wav(file, screen);
}

void ScriptedBackend::record(std::string_view event) {
    // Kept first, so a hook that calls find_events already sees this event.
    HeadlessBackend::record(event);
    if (on_event) on_event(event, platform::screen());
}

void ScriptedBackend::show_words(std::string_view told) {
    words.emplace_back(told);
    HeadlessBackend::show_words(told);
}

void ScriptedBackend::type(std::string_view text) {
    // Read as unsigned, so a byte above 127 becomes a code from 128 to 255 and not a negative one.
    for (const unsigned char c : text) keys.push_back(c);
}

std::vector<std::string> ScriptedBackend::find_events(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const auto& line : events()) {
        const auto logged = split_event(line);
        // The view points into the log line; emplace_back makes a string of its own from it.
        if (logged && logged->event.starts_with(prefix)) found.emplace_back(logged->event);
    }
    return found;
}

std::optional<std::int64_t> ScriptedBackend::first_event_ms(std::string_view prefix) const {
    for (const auto& line : events()) {
        const auto logged = split_event(line);
        if (logged && logged->event.starts_with(prefix)) return logged->ms;
    }
    return std::nullopt;
}

// Naming the base class bypasses the override above, so on_delay can call this without being
// entered again.
void ScriptedBackend::pass_time(int ms) { HeadlessBackend::delay(ms, platform::screen()); }

// The backend in use is remembered before the body replaces it. Nested installs must end in
// reverse order, and the backend must outlive this object.
InstalledBackend::InstalledBackend(platform::Backend& backend) : previous_(&platform::backend()) {
    platform::install_backend(&backend);
}

InstalledBackend::~InstalledBackend() { platform::install_backend(previous_); }

Session::Session(std::string_view key_script) : ScriptedBackend(key_script), previous_(&platform::backend()) {
    sounds_take_time = true;
    platform::install_backend(this);
}

// This body runs before the base parts are destroyed, so the platform never points at a
// half-destroyed backend.
Session::~Session() { platform::install_backend(previous_); }

std::optional<LoggedEvent> split_event(std::string_view line) {
    const auto space = line.find(' ');
    if (space == std::string_view::npos || space == 0) return std::nullopt;
    std::int64_t ms = 0;
    const auto [end, failure] = std::from_chars(line.data(), line.data() + space, ms);
    // The number must reach right up to the space: "120 key 32" gives 120 and "key 32", while "12x
    // key" is refused. The returned event points into `line`, which must outlive it.
    if (failure != std::errc{} || end != line.data() + space) return std::nullopt;
    return LoggedEvent{ms, line.substr(space + 1)};
}

}  // namespace test_support
