// The text-event parser of the tests.
#include "tests/support/text_events.h"

#include <charconv>

#include <gtest/gtest.h>

#include "graphics/graphics.h"
#include "platform/screen.h"

namespace test_support {

TextEvent parse_text_event(std::string_view event) {
    TextEvent text;
    // The order here is the order of the numbers in the line: 10 20 15 2 1 "Hi" sets x to 10, y to
    // 20 and size to 1.
    int* fields[] = {&text.x, &text.y, &text.colour, &text.font, &text.size};
    const char* cursor = event.data();
    const char* end = event.data() + event.size();
    for (int* field : fields) {
        const auto [next, error] = std::from_chars(cursor, end, *field);
        EXPECT_EQ(error, std::errc()) << event;
        // Steps over the single separator; after the fifth number this lands on the opening quote.
        cursor = next + 1;
    }
    // The text stands in double quotes, with \" and \\ escaped.
    std::string_view quoted(cursor, static_cast<std::size_t>(end - cursor));
    EXPECT_TRUE(quoted.size() >= 2 && quoted.front() == '"' && quoted.back() == '"') << event;
    // EXPECT_TRUE notes the failure but carries on, so this return keeps size() - 2 from wrapping
    // round.
    if (quoted.size() < 2) return text;
    quoted = quoted.substr(1, quoted.size() - 2);
    for (std::size_t i = 0; i < quoted.size(); ++i) {
        // Drops the backslash and keeps what follows it; a lone one at the very end stays.
        if (quoted[i] == '\\' && i + 1 < quoted.size()) ++i;
        text.text += quoted[i];
    }
    return text;
}

std::vector<TextEvent> text_events(const std::vector<std::string>& events) {
    std::vector<TextEvent> found;
    for (const std::string& event : events) {
        if (event.starts_with("text ")) found.push_back(parse_text_event(std::string_view(event).substr(5)));
    }
    return found;
}

bool fits_the_screen(const TextEvent& text) {
    // textwidth measures in the current style, so it is set first, and it stays set afterwards.
    settextstyle(text.font, HORIZ_DIR, text.size);
    return text.text.size() <= longest_line && text.x >= 0 &&
           text.x + textwidth(text.text.c_str()) <= platform::screen_width;
}

std::string_view event_of(std::string_view line) {
    const auto space = line.find(' ');
    // Only digits may precede the first space: "250 key 32" gives "key 32", while "key 32" comes
    // back whole.
    if (space == std::string_view::npos || line.find_first_not_of("0123456789") != space) return line;
    return line.substr(space + 1);
}

}  // namespace test_support
