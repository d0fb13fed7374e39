// Console services: key waits, pacing, the console cursor, one word of line input and the text screen.
#include "graphics/console.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "platform/backend.h"
#include "graphics/fonts.h"
#include "graphics/graphics_state.h"
#include "platform/keys.h"
#include "platform/screen.h"
#include "graphics/words.h"

namespace {

using graphics::internal::cell_height;
using graphics::internal::cell_width;
using graphics::internal::console_columns;
using graphics::internal::console_cursor;
using graphics::internal::console_rows;

constexpr int backspace_key = platform::keys::backspace;
constexpr int tab_key = platform::keys::tab;
constexpr int enter_key = platform::keys::enter;

void draw_cell(int column, int row, char32_t c) {
    graphics::internal::draw_console_cell((column - 1) * cell_width, (row - 1) * cell_height, c, WHITE, BLACK);
}

bool is_blank(char c) { return c == ' '; }

// The first blank-delimited word of a line; empty when it has none.
std::string first_word(const std::string& line) {
    const auto begin = std::find_if_not(line.begin(), line.end(), is_blank);
    return std::string(begin, std::find_if(begin, line.end(), is_blank));
}

// Moves the whole text screen up one row of cells and blanks the last row.
void scroll_text_screen() {
    auto& pixels = platform::screen().pixels;
    const int row_pixels = cell_height * platform::screen_width;
    std::memmove(pixels.data(), pixels.data() + row_pixels, pixels.size() - row_pixels);
    std::fill(pixels.end() - row_pixels, pixels.end(), 0);
    platform::screen().mark_all_dirty();
}

void new_line() {
    auto& cursor = console_cursor();
    cursor.column = 1;
    ++cursor.row;
}

}  // namespace

int getch() {
    graphics::internal::before_wait(platform::Accepts::any);
    platform::record("wait key");
    const int key = platform::backend().get_key(platform::screen());
    platform::record("key " + std::to_string(key));
    return key;
}

void getch_out_of_memory() {
    // getch's steps, each record allowed to fail: memory is what ran out,
    // and the wait must come all the same.
    try {
        // Any key, whatever the interrupted routine meant its next wait to take.
        graphics::next_wait_accepts(platform::Accepts::any);
        graphics::internal::before_wait(platform::Accepts::any);
        platform::record("wait key");
    } catch (const std::bad_alloc&) {
    }
    const int key = platform::backend().get_key(platform::screen());
    try {
        platform::record("key " + std::to_string(key));
    } catch (const std::bad_alloc&) {
    }
}

void delay(int ms) {
    graphics::internal::before_pause(ms);
    platform::record("delay " + std::to_string(ms));
    platform::backend().delay(ms, platform::screen());
}

void gotoxy(int column, int row) {
    // A cell off the console leaves the cursor where it is.
    if (column < 1 || column > console_columns || row < 1 || row > console_rows) return;
    console_cursor() = {column, row};
}

int read_word(char* buffer, int max_chars) {
    if (!buffer || max_chars < 0) return 0;
    buffer[0] = '\0';
    if (max_chars == 0) return 0;
    graphics::internal::before_wait(platform::Accepts::digits);
    platform::record("wait line");
    const int column = console_cursor().column;
    const int row = console_cursor().row;
    // The line as echoed from the cursor: blanks and words, until ENTER.
    std::string line;
    for (;;) {
        int key = platform::backend().get_key(platform::screen());
        if (key == 0) {
            // A function or cursor key: its scan code follows and means nothing here.
            platform::backend().get_key(platform::screen());
            continue;
        }
        if (key == enter_key) {
            if (!first_word(line).empty()) break;
            continue;  // an empty line is no entry
        }
        if (key == backspace_key) {
            if (line.empty()) continue;
            line.pop_back();
            draw_cell(column + static_cast<int>(line.size()), row, ' ');
            continue;
        }
        if (key == tab_key) key = ' ';
        // ESC and the other control codes are not typed characters.
        if (key < ' ' || key == 127 || key > 255) continue;
        // Blanks before the word are skipped as they come: neither kept nor echoed,
        // so they never use up the row.
        if (line.empty() && is_blank(static_cast<char>(key))) continue;
        if (column + static_cast<int>(line.size()) > console_columns) continue;  // the row is full
        const std::string longer = line + static_cast<char>(key);
        if (static_cast<int>(first_word(longer).size()) > max_chars) continue;
        draw_cell(column + static_cast<int>(line.size()), row, static_cast<unsigned char>(key));
        line = longer;
    }
    // Words after the first are dropped.
    const std::string word = first_word(line);
    std::memcpy(buffer, word.data(), word.size());
    buffer[word.size()] = '\0';
    platform::record("line " + graphics::internal::quoted(word));
    // ENTER moves the cursor to the start of the next row, as a console does.
    console_cursor() = {1, std::min(row + 1, console_rows)};
    return static_cast<int>(word.size());
}

namespace graphics {

void print_text_screen(std::string_view text) {
    std::fwrite(text.data(), 1, text.size(), stderr);
    std::fflush(stderr);
    auto& cursor = console_cursor();
    for (std::size_t pos = 0; pos < text.size();) {
        // One cell a character: the text is UTF-8.
        const char32_t c = graphics::fonts::next_character(text, pos);
        if (c == '\n') {
            new_line();
            continue;
        }
        if (cursor.column > console_columns) new_line();
        if (cursor.row > console_rows) {
            scroll_text_screen();
            cursor.row = console_rows;
        }
        draw_cell(cursor.column, cursor.row, c);
        ++cursor.column;
    }
    // Noted last: standard error and the screen have the text even when there
    // is no memory left to keep its words.
    internal::note_text_screen(text);
}

}  // namespace graphics
