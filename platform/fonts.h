// The three fonts, all data in the source: the 8 x 8 bitmap font, the stroked small font, the 8 x 16 console font.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace platform::fonts {

// Eight rows, top first, leftmost pixel in the high bit; a blank glyph outside printable ASCII.
const std::uint8_t* default_glyph(unsigned char c);
// Sixteen rows of the console cell font, same layout.
const std::uint8_t* console_glyph(unsigned char c);

// The stroked font at `size` (1-10; others are taken as the nearest): what
// textheight and textwidth give. Characters outside printable ASCII are blanks
// as wide as a space.
int stroked_height(int size);
int stroked_width(std::string_view text, int size);
// Calls `draw_line` (screen pixel end points) for every stroke of `text`
// drawn with its text cell's top-left corner at (x, y). The ink stays within
// rows y to y + stroked_height - 1 and columns x to x + stroked_width.
void stroked_text(std::string_view text, int x, int y, int size,
                  const std::function<void(int x1, int y1, int x2, int y2)>& draw_line);

}  // namespace platform::fonts
