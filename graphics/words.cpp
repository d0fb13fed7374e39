// The words on the screen, gathered from the texts drawn, and what each wait takes.
#include "graphics/words.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "graphics/fonts.h"
#include "platform/screen.h"

namespace platform {
namespace {

struct DrawnText {
    int x, y, width, height, colour;
    std::string text;
};

struct Expected {
    Accepts accepts;
    bool escape_leaves;
};

// The texts on the graphics screen since it was last cleared, in the order drawn.
std::vector<DrawnText> drawn;
// Set when the last text drawn is the last of `drawn`, so a next letter can join it.
bool last_text_open = false;
// What print_text_screen wrote since the text screen was last blanked.
std::string text_screen;
// What the lesson said the very next wait takes; used up by that wait.
std::optional<Expected> next_wait;
// What the backend was told last; a cleared screen is told again even when
// it comes back with the same words, as it is a new screen to the learner.
std::string words_told;
bool cleared_since_told = true;

// The text's characters, as the fonts read them (UTF-8), in UTF-8: control
// characters but the line end left out, a malformed sequence made U+FFFD.
void append_utf8(std::string& out, std::string_view text) {
    std::size_t position = 0;
    while (position < text.size()) {
        const std::size_t start = position;
        const char32_t c = fonts::next_character(text, position);
        if (c == fonts::replacement_character && text.substr(start, position - start) != "\xEF\xBF\xBD") {
            out += "\xEF\xBF\xBD";
        } else if (c >= U' ' || c == U'\n') {
            out += text.substr(start, position - start);
        }
    }
}

// Whether any pixel of the text's colour is left in its box: a text wiped by
// a fill or a bar is no longer on the screen.
bool still_shown(const DrawnText& text) {
    const Screen& shown = screen();
    const int left = std::max(text.x, 0), top = std::max(text.y, 0);
    const int right = std::min(text.x + text.width, screen_width) - 1;
    const int bottom = std::min(text.y + text.height, screen_height) - 1;
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            if ((shown.at(x, y) & 15) == text.colour) return true;
    return false;
}

}  // namespace

std::string_view accepts_name(Accepts accepts) {
    switch (accepts) {
    case Accepts::any: return "any";
    case Accepts::answer: return "answer";
    case Accepts::digits: return "digits";
    case Accepts::yes_no: return "yes-no";
    }
    return "any";
}

void next_wait_accepts(Accepts accepts, bool escape_leaves) { next_wait = Expected{accepts, escape_leaves}; }

std::string screen_words() {
    std::string words;
    for (const auto& text : drawn) {
        if (!still_shown(text)) continue;
        if (!words.empty()) words += '\n';
        append_utf8(words, text.text);
    }
    if (!text_screen.empty()) {
        if (!words.empty()) words += '\n';
        append_utf8(words, text_screen);
    }
    while (!words.empty() && words.back() == '\n') words.pop_back();
    return words;
}

std::string utterance(std::string_view words) {
    std::string said;
    for (const char c : words) {
        const bool blank = c == ' ' || c == '\n';
        if (blank && (said.empty() || said.back() == ' ')) continue;
        said += blank ? ' ' : c;
    }
    if (!said.empty() && said.back() == ' ') said.pop_back();
    return said;
}

namespace internal {

void note_text(int x, int y, int width, int height, int colour, std::string_view text) {
    const bool joins = last_text_open && !drawn.empty();
    last_text_open = false;
    if (text.empty()) return;
    // Drawing over a text in colour 0, the background, is how the lesson erases it.
    const auto same_place = [x, y](const DrawnText& t) { return t.x == x && t.y == y; };
    if (colour == 0) {
        std::erase_if(drawn, same_place);
        return;
    }
    if (x >= screen_width || y >= screen_height || x + width <= 0 || y + height <= 0) return;
    if (joins && text.size() == 1) {
        // A caption typed out letter by letter: each letter a little right of the last.
        DrawnText& last = drawn.back();
        const int gap = x - (last.x + last.width);
        if (last.y == y && last.colour == colour && gap >= -1 && gap <= height) {
            last.text += text;
            last.width = x + width - last.x;
            last_text_open = true;
            return;
        }
    }
    // A text drawn where another stood takes its place in the reading order;
    // no two texts ever share a place.
    DrawnText fresh{x, y, width, height, colour, std::string(text)};
    const auto standing = std::find_if(drawn.begin(), drawn.end(), same_place);
    if (standing != drawn.end()) {
        *standing = std::move(fresh);
        last_text_open = std::next(standing) == drawn.end();
        return;
    }
    drawn.push_back(std::move(fresh));
    last_text_open = true;
}

void note_text_screen(std::string_view text) {
    last_text_open = false;
    text_screen += text;
}

void forget_words() {
    drawn.clear();
    last_text_open = false;
    text_screen.clear();
    cleared_since_told = true;
}

void before_wait(Accepts fallback) {
    Backend& current = backend();
    const std::string words = screen_words();
    if (cleared_since_told || words != words_told) {
        cleared_since_told = false;
        words_told = words;
        current.show_words(words);
    }
    const Expected expected = next_wait.value_or(Expected{fallback, false});
    next_wait.reset();
    record("accepts " + std::string(accepts_name(expected.accepts)));
    current.expect(expected.accepts, expected.escape_leaves);
}

}  // namespace internal
}  // namespace platform
