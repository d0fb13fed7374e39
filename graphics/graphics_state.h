// The graphics library's settings and the console cursor, shared by graphics.cpp and console.cpp only.
#pragma once

#include <string>
#include <string_view>

#include "graphics/graphics.h"

namespace graphics::internal {

// The drawing settings; initgraph puts every one back to its default.
struct GraphicsState {
    int color = WHITE;
    int fill_pattern = SOLID_FILL;
    int fill_color = WHITE;
    int font = DEFAULT_FONT;
    int text_size = 1;
    int x = 0;  // the current position, for lineto
    int y = 0;
};

GraphicsState& graphics_state();

// The console's cursor in 8 x 16 cells, counted from 1; gotoxy moves it,
// line input and the text screen write at it; closegraph sends it home.
constexpr int console_columns = 80;
constexpr int console_rows = 30;
constexpr int cell_width = 8;
constexpr int cell_height = 16;
struct ConsoleCursor {
    int column = 1;
    int row = 1;
};
ConsoleCursor& console_cursor();

// `text` in double quotes for the event log, each '"' and backslash escaped by a backslash.
std::string quoted(std::string_view text);

// Draws one console cell: `c` in `foreground` on `background`, its top-left corner at (x, y).
void draw_console_cell(int x, int y, char32_t c, int foreground, int background);

}  // namespace graphics::internal
