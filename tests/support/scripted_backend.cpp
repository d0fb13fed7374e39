// The tests' scripted backend.
#include "tests/support/scripted_backend.h"

#include <stdexcept>

#include "base/exit.h"
#include "platform/headless/headless_backend.h"
#include "platform/headless/key_script.h"

namespace test_support {

ScriptedBackend::ScriptedBackend(std::string_view key_script) {
    const auto parsed = platform::headless::parse_key_script(key_script);
    if (!parsed) throw std::invalid_argument(parsed.reason());
    keys.assign(parsed->begin(), parsed->end());
}

void ScriptedBackend::delay(int ms, platform::Screen& screen) {
    if (on_delay) on_delay(ms, screen);
    if (ms > 0) clock_ms += ms;
}

int ScriptedBackend::get_key(platform::Screen& screen) {
    if (on_key_wait) on_key_wait(screen);
    if (keys.empty()) platform::leave_program(3);
    const int key = keys.front();
    keys.pop_front();
    return key;
}

void ScriptedBackend::play_wav(const std::filesystem::path& file, platform::Screen&) {
    played.push_back(file);
    if (sounds_take_time) clock_ms += platform::headless::wav_duration_ms(file);
}

void ScriptedBackend::record(std::string_view event) {
    log.push_back(std::to_string(clock_ms) + " " + std::string(event));
    if (on_event) on_event(event, platform::screen());
}

void ScriptedBackend::type(std::string_view text) {
    for (const unsigned char c : text) keys.push_back(c);
}

std::vector<std::string> ScriptedBackend::events(std::string_view prefix) const {
    std::vector<std::string> found;
    for (const std::string& line : log) {
        const std::string_view event = std::string_view(line).substr(line.find(' ') + 1);
        if (event.starts_with(prefix)) found.emplace_back(event);
    }
    return found;
}

InstalledBackend::InstalledBackend(platform::Backend& backend) : previous_(&platform::backend()) {
    platform::install_backend(&backend);
}

InstalledBackend::~InstalledBackend() { platform::install_backend(previous_); }

}  // namespace test_support
