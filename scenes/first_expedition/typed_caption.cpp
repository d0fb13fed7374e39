// A caption typed out letter by letter, shared by the narration screens that end with one.
#include "scenes/first_expedition/typed_caption.h"

#include <string_view>

#include "frame/text.h"
#include "graphics/console.h"
#include "graphics/fonts.h"

void type_out(const char* caption, std::int16_t row, std::int16_t step, int pause_ms) {
    const std::string_view text = caption;
    std::size_t position = 0;
    while (position < text.size()) {
        // One character, however many bytes it takes (É is two).
        const std::size_t start = position;
        graphics::fonts::next_character(text, position);
        text_y = row;  // show_text stepped it down after the last character
        show_text(text_x, text_y, "%.*s", static_cast<int>(position - start), text.data() + start);
        delay(pause_ms);
        text_x = static_cast<std::int16_t>(text_x + step);
    }
}
