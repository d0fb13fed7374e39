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

// One answered question of the quiz, as a learning platform records it.
struct QuizAnswer {
    int question = 0;             // 0 to 14, in the order the lesson asks them
    char chosen = 0;              // the learner's letter, a to d
    char correct = 0;             // the right letter
    std::string_view text;        // the question, in the lesson's language
    std::int64_t latency_ms = 0;  // from the question on the screen to the answer
};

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
    // The quiz as it goes: each answered question, and the results (right
    // answers of those asked). Said only to a backend that hands them on to a
    // learning platform (the page); no wait, screen or logged event changes.
    virtual void quiz_answered(const QuizAnswer& answer) { (void)answer; }
    virtual void quiz_results(int right, int asked) { (void)right, (void)asked; }
};

// The backend in use; until one is installed, a silent one that has no keys.
Backend& backend();
void install_backend(Backend* backend);

// Records an event through the backend in use.
void record(std::string_view event);

// Milliseconds on the backend's clock.
std::int64_t clock_ms();

// Hands the quiz's progress to the backend in use.
void report_answer(const QuizAnswer& answer);
void report_results(int right, int asked);

}  // namespace platform
