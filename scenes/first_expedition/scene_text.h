// Text helpers the first expedition's scenes share: a block of stacked lines and a single placed line.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "frame/text.h"

namespace first_expedition {

// Draws `lines` one under another from (x, y), at the line step of the style in force.
inline void narration_block(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines) {
    text_x = x;
    text_y = y;
    for (const char* line : lines) show_text(text_x, text_y, "%s", line);
}

// One line with the text cursor set to (x, y) first.
inline void place_text(std::int16_t x, std::int16_t y, const char* text) {
    narration_block(x, y, {text});
}

}  // namespace first_expedition
