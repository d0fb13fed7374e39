// The shared text cursor, show_text and the key prompts.
#include "frame/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "platform/console.h"
#include "platform/exit.h"
#include "platform/graphics.h"
#include "platform/keys.h"
#include "platform/words.h"

std::int16_t text_x = 0;
std::int16_t text_y = 0;
std::int16_t last_key = 0;

namespace {

constexpr int esc_key = platform::keys::escape;
constexpr const char* continue_text = "Press any key to continue or ESC to exit.";

// show_text's work: at most 139 characters of the message, drawn at (x, y).
int draw_formatted(std::int16_t& x, std::int16_t& y, const char* format, va_list arguments) {
    char buffer[140];
    // vsnprintf cuts a message too long for the buffer instead of writing past it.
    const int formatted = std::vsnprintf(buffer, sizeof buffer, format, arguments);
    if (formatted < 0) buffer[0] = '\0';
    outtextxy(x, y, buffer);
    // The line step is measured in the font and size in force now.
    y = static_cast<std::int16_t>(y + textheight("H") + 2);
    return static_cast<int>(std::strlen(buffer));
}

}  // namespace

int show_text(std::int16_t& x, std::int16_t& y, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    const int drawn = draw_formatted(x, y, format, arguments);
    va_end(arguments);
    return drawn;
}

int get_key_or_quit() {
    platform::next_wait_accepts(platform::Accepts::any, true);
    const int key = getch();
    last_key = static_cast<std::int16_t>(key);
    if (key == esc_key) {
        clearviewport();
        closegraph();
        platform::leave_program(1);
    }
    return key;
}

void continue_prompt() {
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    place_text(160, 460, "%s", continue_text);
    get_key_or_quit();
    // Drawing the prompt again in colour 0 erases it on a plain background.
    setcolor(BLACK);
    place_text(160, 460, "%s", continue_text);
}

void narration_block(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines) {
    text_x = x;
    text_y = y;
    for (const char* line : lines) show_text(text_x, text_y, "%s", line);
}

void place_text(std::int16_t x, std::int16_t y, const char* format, ...) {
    text_x = x;
    text_y = y;
    va_list arguments;
    va_start(arguments, format);
    draw_formatted(text_x, text_y, format, arguments);
    va_end(arguments);
}
