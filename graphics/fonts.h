// The three fonts, all data in the source: the 8 x 8 bitmap font, the stroked small font, the 8 x 16 console font.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>

namespace graphics::fonts {

// Texts are UTF-8. A character is one code point; where the bytes at `pos`
// are no well-formed UTF-8 (a stray continuation byte, a lead byte not
// followed by its continuation bytes, an overlong form, a surrogate, a code
// beyond U+10FFFF) they give replacement_character, once for the longest
// start of a sequence that could still have been valid (at least one byte).
// `pos` moves past what was read and never past the end.
inline constexpr char32_t replacement_character = U'\uFFFD';
char32_t next_character(std::string_view text, std::size_t& pos);
// The characters of `text` as next_character reads them.
int character_count(std::string_view text);

// The characters beyond ASCII that all three fonts draw, in ascending order:
// the no-break space, the guillemets, the accented letters French uses, the
// ligatures and the typographic apostrophe. A character a font does not draw
// (an ASCII control code, a malformed byte, any other character) is a blank
// as wide as a space, as every byte beyond ASCII was before texts were UTF-8.
std::span<const char32_t> latin_characters();

// Eight rows, top first, leftmost pixel in the high bit; a blank glyph outside printable ASCII.
const std::uint8_t* default_glyph(unsigned char c);
// Sixteen rows of the console cell font, same layout.
const std::uint8_t* console_glyph(unsigned char c);
// The glyph of a character in the same two fonts (blank where the font has none).
const std::uint8_t* default_glyph_for(char32_t c);
const std::uint8_t* console_glyph_for(char32_t c);

// The stroked font at `size` (1-10; others are taken as the nearest): what
// textheight and textwidth give, for UTF-8 text.
int stroked_height(int size);
int stroked_width(std::string_view text, int size);
// Calls `draw_line` (screen pixel end points) for every stroke of `text`
// drawn with its text cell's top-left corner at (x, y). The ink stays within
// rows y to y + stroked_height - 1 and columns x to x + stroked_width.
void stroked_text(std::string_view text, int x, int y, int size,
                  const std::function<void(int x1, int y1, int x2, int y2)>& draw_line);

}  // namespace graphics::fonts
