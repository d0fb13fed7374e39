// The words on the screen, gathered from the texts drawn, and what each wait takes.
#include "graphics/words.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <vector>

#include "graphics/fonts.h"
#include "platform/screen.h"

namespace graphics {
namespace {

struct DrawnText {
    int x, y, width, height, colour;
    std::string text;
    // The words a picture carries: on the screen while the picture is, whatever its colours.
    bool of_picture = false;
};

struct Expected {
    platform::Accepts accepts;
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
// The words seen at the last pause or wait, and since when (the backend's clock).
std::string words_seen;
std::int64_t seen_since_ms = 0;

// A pause at least this long, or words that stand this long without a wait, are told.
constexpr std::int64_t told_after_ms = 1000;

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
// a fill or a bar is no longer on the screen. A text in colour 0 shows only
// on a ground of another colour: on black it is nothing to see.
bool still_shown(const DrawnText& text) {
    if (text.of_picture) return true;
    const platform::Screen& shown = platform::screen();
    const int left = std::max(text.x, 0), top = std::max(text.y, 0);
    const int right = std::min(text.x + text.width, platform::screen_width) - 1;
    const int bottom = std::min(text.y + text.height, platform::screen_height) - 1;
    bool own_colour = false, other_colour = false;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const bool own = (shown.at(x, y) & 15) == text.colour;
            own_colour = own_colour || own;
            other_colour = other_colour || !own;
            if (own_colour && (text.colour != 0 || other_colour)) return true;
        }
    }
    return false;
}

// Whether two texts stand in one place: their boxes meet, over more than half
// the height of the smaller. Lines set closer than their font's height
// (a box holds room above and below the letters) are two places.
bool same_place(const DrawnText& a, const DrawnText& b) {
    const int shared_rows = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    const bool columns_meet = a.x < b.x + b.width && b.x < a.x + a.width;
    return columns_meet && 2 * shared_rows > std::min(a.height, b.height);
}

// Whether `text` is one character, however many bytes it takes (È is two).
bool one_character(std::string_view text) {
    std::size_t position = 0;
    fonts::next_character(text, position);
    return position == text.size();
}

// Hands the words to the backend when they changed since it was last told.
void tell(platform::Backend& current, const std::string& words) {
    if (!cleared_since_told && words == words_told) return;
    cleared_since_told = false;
    words_told = words;
    current.show_words(words);
}

// Notes the words on the screen now; they have stood since the first time
// they were seen alike.
const std::string& look(const platform::Backend& current) {
    std::string words = screen_words();
    if (words != words_seen) {
        words_seen = std::move(words);
        seen_since_ms = current.now_ms();
    }
    return words_seen;
}

}  // namespace

void next_wait_accepts(platform::Accepts accepts, bool escape_leaves) { next_wait = Expected{accepts, escape_leaves}; }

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
    DrawnText fresh{x, y, width, height, colour, std::string(text)};
    // Drawing a text again in colour 0, the background, is how the lesson
    // erases it; colour 0 over anything else is a dark text like any other.
    if (colour == 0) {
        const auto erased = [&fresh](const DrawnText& t) {
            return !t.of_picture && t.colour != 0 && t.text == fresh.text && same_place(t, fresh);
        };
        if (std::erase_if(drawn, erased) > 0) return;
    }
    if (x >= platform::screen_width || y >= platform::screen_height || x + width <= 0 || y + height <= 0) return;
    if (joins && one_character(text)) {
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
    // A text drawn over the place of others takes the first one's place in
    // the reading order, and the others are gone: no two texts share a place.
    const auto covered = [&fresh](const DrawnText& t) { return !t.of_picture && same_place(t, fresh); };
    const auto standing = std::find_if(drawn.begin(), drawn.end(), covered);
    if (standing == drawn.end()) {
        drawn.push_back(std::move(fresh));
        last_text_open = true;
        return;
    }
    const auto kept = standing - drawn.begin();
    drawn.erase(std::remove_if(std::next(standing), drawn.end(), covered), drawn.end());
    drawn[kept] = std::move(fresh);
    last_text_open = kept + 1 == std::ssize(drawn);
}

void note_picture(const platform::Rect& area, const std::vector<std::string_view>& words) {
    last_text_open = false;
    // Put with COPY_PUT, a picture replaces what stood wholly inside it: texts and other pictures.
    const auto inside = [&area](const DrawnText& t) {
        return t.x >= area.left && t.y >= area.top && t.x + t.width - 1 <= area.right &&
               t.y + t.height - 1 <= area.bottom;
    };
    std::erase_if(drawn, inside);
    for (const auto word : words) {
        drawn.push_back(DrawnText{area.left, area.top, area.right - area.left + 1, area.bottom - area.top + 1, 0,
                                  std::string(word), true});
    }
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
    words_seen.clear();
    seen_since_ms = platform::backend().now_ms();
}

void before_pause(std::int64_t ms) {
    platform::Backend& current = platform::backend();
    const std::string& words = look(current);
    if (current.now_ms() - seen_since_ms + ms >= told_after_ms) tell(current, words);
}

void before_wait(platform::Accepts fallback) {
    platform::Backend& current = platform::backend();
    tell(current, look(current));
    const Expected expected = next_wait.value_or(Expected{fallback, false});
    next_wait.reset();
    platform::record("accepts " + std::string(platform::accepts_name(expected.accepts)));
    current.expect(expected.accepts, expected.escape_leaves);
}

}  // namespace internal
}  // namespace graphics
