// The words on the screen for those who cannot read it, and what the next wait takes.
//
// The graphics library notes every text it draws; a wait hands the words
// still on the screen to the backend (platform/backend.h) and says what it
// takes, so scenes need nothing of their own for screen readers, speech or
// on-screen keys.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"
#include "platform/screen.h"

namespace graphics {

// Says what the very next wait takes; the lesson calls it just before
// getch or read_word. Without it a key wait takes any key (ESC no way out)
// and a line wait a line of digits.
void next_wait_accepts(platform::Accepts accepts, bool escape_leaves = false);

// The words on the screen now, one text a line, in UTF-8, in the order
// drawn: every text drawn since the screen was last cleared that is still
// there, the words of the pictures on it, and what the text screen shows.
// A text is gone when it is drawn again in colour 0 over another colour (the
// lesson's way to erase it), when another text is drawn over its place, when
// a picture is put over it, or when its letters have all been painted over;
// a text in colour 0 counts only on a ground of another colour. A line typed
// out one character at a time is one text.
std::string screen_words();

// A screen's words as one utterance to say aloud: its lines joined, every
// run of blanks (which lay out a table on the screen) one space.
std::string utterance(std::string_view words);

namespace internal {

// outtextxy's text, its top-left corner, its size in pixels and its colour number.
void note_text(int x, int y, int width, int height, int colour, std::string_view text);
// What print_text_screen writes on the text screen.
void note_text_screen(std::string_view text);
// A picture put at `area` (COPY_PUT) that carries `words`, in the lesson's language.
void note_picture(const platform::Rect& area, const std::vector<std::string_view>& words);
// The screen was cleared (clearviewport, initgraph, closegraph).
void forget_words();
// Called by delay and a sound cue just before the lesson pauses for `ms`
// without a wait: hands the words to the backend when they changed and will
// have stood 1 s or more by the pause's end, so a long pause is told before
// it and words shown through a run of short ones after their first second.
void before_pause(std::int64_t ms);
// Called by getch and read_word just before they wait: hands the words to
// the backend when they changed, records "accepts WHAT" and says it to the
// backend, with `fallback` when the lesson said nothing.
void before_wait(platform::Accepts fallback);

}  // namespace internal
}  // namespace graphics
