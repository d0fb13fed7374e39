// The event log's text lines read back: position, colour, font, size and the text itself.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace test_support {

// One outtextxy as the log gives it: `text X Y COLOUR FONT SIZE "TEXT"`.
struct TextEvent {
    int x = 0, y = 0, colour = 0, font = 0, size = 0;
    std::string text;
};

// Parses the part after "text "; fails the test on a malformed line.
TextEvent parse_text_event(std::string_view event);
// The text events among `events` (without their times), in order.
std::vector<TextEvent> text_events(const std::vector<std::string>& events);

// The event of a log line "<ms> <event>" (the whole line when it has no time).
std::string_view event_of(std::string_view line);

}  // namespace test_support

namespace test_support {

// The longest line of the lesson, in characters.
inline constexpr std::size_t longest_line = 68;
// Whether a line of text fits the screen in its font and size (0 <= x and
// x + width <= 640) and is at most `longest_line` characters. Uses the
// graphics library's text measures: graphics must be open.
bool fits_the_screen(const TextEvent& text);

}  // namespace test_support
