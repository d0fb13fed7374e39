// Console services the lesson calls: keys, pacing, the text screen and one word of line input.
#pragma once

#include <string_view>

// Waits for one key code (see platform::Backend::get_key); no echo.
int getch();
// getch for the out-of-memory message: the same events, but a record that
// cannot be made for want of memory is left out and the wait still comes.
void getch_out_of_memory();
// Waits `ms` milliseconds; drawing time adds to it.
void delay(int ms);
// Moves the console cursor to a cell of 8 x 16 pixels, counted from 1
// (column 60, row 3 is pixel (472, 32)).
void gotoxy(int column, int row);
// Reads one blank-delimited word of at most `max_chars` characters into
// `buffer` (which holds max_chars + 1) and returns its length. Typed characters
// echo at the console cursor on the screen; BACKSPACE corrects; ENTER passes
// the line on; leading blanks (neither kept nor echoed) and empty lines are
// skipped; a character beyond `max_chars` is not taken. ESC, other control
// codes and extended keys are ignored (ESC is no way out here); TAB counts as
// a blank. Words after the first on the line are echoed but dropped.
int read_word(char* buffer, int max_chars);

namespace graphics {
// Writes text on the text screen (after closegraph) at its cursor, and on
// standard error. "\n" starts a new line.
void print_text_screen(std::string_view text);
}  // namespace graphics
