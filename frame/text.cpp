// The shared text cursor, show_text and the key prompts.
#include "frame/text.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#include "frame/calm_ground.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/keys.h"
#include "graphics/words.h"

std::int16_t text_x = 0;
std::int16_t text_y = 0;
std::int16_t last_key = 0;

namespace {

constexpr int esc_key = platform::keys::escape;
constexpr const char* continue_text = N_("Press any key to continue or ESC to exit.");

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
    graphics::next_wait_accepts(platform::Accepts::any, true);
    const int key = getch();
    last_key = static_cast<std::int16_t>(key);
    if (key == esc_key) {
        clearviewport();
        closegraph();
        base::leave_program(1);
    }
    return key;
}

void continue_prompt_on_calm_ground(int ground) {
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    lay_calm_ground(160, 460, _(continue_text), calm_reach, ground);
    continue_prompt();
}

void continue_prompt() {
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    place_text(160, 460, "%s", _(continue_text));
    get_key_or_quit();
    // Drawing the prompt again in colour 0 erases it on a plain background.
    setcolor(BLACK);
    place_text(160, 460, "%s", _(continue_text));
}

namespace {

constexpr int screen_width = 640;

int width_of(const std::string& text) { return textwidth(text.c_str()); }

// Greedy wrapping of `words` within `width` pixels; a word wider than that stands alone.
std::vector<std::string> wrap_words(const std::vector<std::string>& words, int width) {
    std::vector<std::string> lines;
    for (const std::string& word : words) {
        if (!lines.empty() && width_of(lines.back() + " " + word) <= width) {
            lines.back() += " " + word;
        } else {
            lines.push_back(word);
        }
    }
    return lines;
}

bool fits(std::int16_t x, const std::vector<std::string>& lines) {
    for (const std::string& line : lines)
        if (x + width_of(line) > screen_width) return false;
    return true;
}

}  // namespace

std::vector<std::string> block_lines(std::int16_t x, const std::vector<std::string>& lines) {
    if (fits(x, lines)) return lines;
    std::vector<std::string> words;
    for (const std::string& line : lines) {
        std::size_t start = 0;
        while ((start = line.find_first_not_of(' ', start)) != std::string::npos) {
            const std::size_t end = line.find(' ', start);
            words.push_back(line.substr(start, end - start));
            start = end;
        }
    }
    const int room = screen_width - x;
    if (room <= 0 || wrap_words(words, room).size() > lines.size() || !fits(x, wrap_words(words, room))) return lines;
    // The narrowest width that still takes no more lines evens them out.
    int low = 1, high = room;
    while (low < high) {
        const int middle = (low + high) / 2;
        if (wrap_words(words, middle).size() <= lines.size())
            high = middle;
        else
            low = middle + 1;
    }
    return wrap_words(words, low);
}

void narration_block(std::int16_t x, std::int16_t y, std::initializer_list<const char*> lines) {
    text_x = x;
    text_y = y;
    if (i18n::language() == "en") {
        // The source text, drawn exactly as written.
        for (const char* line : lines) show_text(text_x, text_y, "%s", line);
        return;
    }
    for (const std::string& line : block_lines(x, std::vector<std::string>(lines.begin(), lines.end())))
        show_text(text_x, text_y, "%s", line.c_str());
}

void narration_block(std::span<const scene_texts::SceneText> lines) {
    text_x = static_cast<std::int16_t>(lines.front().x);
    text_y = static_cast<std::int16_t>(lines.front().y);
    std::vector<std::string> translated;
    for (const auto& line : lines) translated.emplace_back(_(line.english));
    if (i18n::language() != "en") translated = block_lines(text_x, translated);
    for (const std::string& line : translated) show_text(text_x, text_y, "%s", line.c_str());
}

void place_scene_text(const scene_texts::SceneText& text) {
    place_text(static_cast<std::int16_t>(text.x), static_cast<std::int16_t>(text.y), "%s", _(text.english));
}

void place_text(std::int16_t x, std::int16_t y, const char* format, ...) {
    text_x = x;
    text_y = y;
    va_list arguments;
    va_start(arguments, format);
    draw_formatted(text_x, text_y, format, arguments);
    va_end(arguments);
}
