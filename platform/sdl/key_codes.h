// The key codes the lesson reads, made from what the window reports: typed text and named keys.
//
// Kept apart from SDL so the mapping can be checked on its own; the window
// backend turns SDL's key symbols into NamedKey and passes text on as it comes.
#pragma once

#include <string_view>
#include <vector>

namespace platform::sdl {

// The keys that type no text but give the lesson a code.
enum class NamedKey {
    escape, enter, backspace, tab,
    f1, f2, f3, f4, f5, f6, f7, f8, f9, f10,
    up, down, left, right, home, end, page_up, page_down, insert, delete_key,
};

// What getch gives for a named key: one code (ESC 27, ENTER 13, BACKSPACE 8,
// TAB 9), or 0 and then the key's scan code (F1 is 0, 59).
std::vector<int> codes_for_key(NamedKey key);

// The codes for typed text in UTF-8: printable ASCII as it is, the Latin-1
// letters and signs that code page 437 has as their codes there (e is 130);
// control characters, other characters and broken sequences are dropped.
std::vector<int> codes_for_text(std::string_view utf8);

}  // namespace platform::sdl
