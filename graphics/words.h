// The words on the screen for those who cannot read it, and what the next wait takes.
//
// The graphics library notes every text it draws; a wait hands the words
// still on the screen to the backend (platform/backend.h) and says what it
// takes, so scenes need nothing of their own for screen readers, speech or
// on-screen keys.
#pragma once

#include <string>
#include <string_view>

#include "platform/backend.h"

namespace platform {

// Says what the very next wait takes; the lesson calls it just before
// getch or read_word. Without it a key wait takes any key (ESC no way out)
// and a line wait a line of digits.
void next_wait_accepts(Accepts accepts, bool escape_leaves = false);

// The words on the screen now, in reading order (top to bottom, then left to
// right), one text a line, in UTF-8: every text drawn since the screen was
// last cleared that is still there, and what the text screen shows. A text
// drawn in colour 0, or drawn over by another at the same place, or whose
// letters have all been painted over, is gone; a line typed out one letter
// at a time is one text.
std::string screen_words();

// A screen's words as one utterance to say aloud: its lines joined, every
// run of blanks (which lay out a table on the screen) one space.
std::string utterance(std::string_view words);

namespace internal {

// outtextxy's text, its top-left corner, its size in pixels and its colour number.
void note_text(int x, int y, int width, int height, int colour, std::string_view text);
// What print_text_screen writes on the text screen.
void note_text_screen(std::string_view text);
// The screen was cleared (clearviewport, initgraph, closegraph).
void forget_words();
// Called by getch and read_word just before they wait: hands the words to
// the backend when they changed, records "accepts WHAT" and says it to the
// backend, with `fallback` when the lesson said nothing.
void before_wait(Accepts fallback);

}  // namespace internal
}  // namespace platform
