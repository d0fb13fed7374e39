// A caption typed out letter by letter, shared by the narration screens that end with one.
#include "scenes/first_expedition/typed_caption.h"

#include "frame/text.h"
#include "platform/console.h"

void type_out(const char* caption, int count, std::int16_t row, std::int16_t step, int pause_ms) {
    for (int index = 0; index < count; ++index) {
        text_y = row;   // show_text stepped it down after the last character
        show_text(text_x, text_y, "%c", caption[index]);
        delay(pause_ms);
        text_x = static_cast<std::int16_t>(text_x + step);
    }
}
