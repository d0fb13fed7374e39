// The narrow interface a backend implements: show the screen, give keys, keep time, play a sound.
//
// Only the platform layer calls a backend. Every wait may throw ProgramExit
// (base/exit.h): status 1 when the user closed the window, 3 when a key
// script ran out.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

#include "platform/screen.h"

namespace platform {

// What a wait takes: any key, an answer a to d, a line of digits, yes or no.
enum class Accepts { any, answer, digits, yes_no };

// The event log's word for it: "any", "answer", "digits", "yes-no".
std::string_view accepts_name(Accepts accepts);

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the screen as it is now (colour numbers through the palette).
    virtual void present(Screen& screen) = 0;
    // Waits `ms` milliseconds of the backend's clock from now, presenting as it goes.
    virtual void delay(int ms, Screen& screen) = 0;
    // Waits for the next key code: a character's code, ESC 27, ENTER 13,
    // BACKSPACE 8, TAB 9; function, cursor and editing keys as 0 and then their
    // scan code (two calls). A key pressed while nothing waits is kept.
    virtual int get_key(Screen& screen) = 0;
    // Plays a WAV file and returns when it has finished; at once if it cannot play.
    virtual void play_wav(const std::filesystem::path& file, Screen& screen) = 0;
    // Milliseconds on the backend's clock since it started.
    virtual std::int64_t now_ms() const = 0;
    // One event of the lesson, in the event log's words ("wait key", "cue bang.wav").
    // Backends that keep no log ignore it.
    virtual void record(std::string_view event) { (void)event; }
    // Said just before every wait for a key or a line: what it takes, and
    // whether ESC there ends the lesson. A backend with on-screen keys shows
    // those that fit; others ignore it.
    virtual void expect(Accepts accepts, bool escape_leaves) { (void)accepts, (void)escape_leaves; }
    // The words of the screen shown now, in the order drawn, one line each
    // ("\n" between lines), in UTF-8 (graphics/words.h); said at a wait, and
    // before a pause of 1 s or more, when they differ from those said last. A
    // backend that reads aloud starts saying them here, stops what it was
    // still saying, and never waits for speech.
    virtual void show_words(std::string_view words) { (void)words; }
};

// The backend in use; until one is installed, a silent one that has no keys.
Backend& backend();
void install_backend(Backend* backend);

// Records an event through the backend in use.
void record(std::string_view event);

}  // namespace platform
