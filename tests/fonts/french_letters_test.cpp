// The letters beyond ASCII: UTF-8 read as characters, every new glyph drawn in each font, its
// width, and accents that stay inside the text cell so stacked lines never touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "graphics/console.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"
#include "platform/screen.h"

namespace {

using graphics::fonts::character_count;
using graphics::fonts::console_glyph_for;
using graphics::fonts::default_glyph_for;
using graphics::fonts::latin_characters;
using graphics::fonts::next_character;
using graphics::fonts::replacement_character;
using graphics::fonts::stroked_height;
using graphics::fonts::stroked_text;
using graphics::fonts::stroked_width;

constexpr char32_t bad = replacement_character;

// The UTF-8 of one code point, for building texts from the character list.
std::string utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | c >> 6);
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | c >> 12);
        out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

std::vector<char32_t> decode(std::string_view text) {
    std::vector<char32_t> out;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t before = pos;
        out.push_back(next_character(text, pos));
        EXPECT_GT(pos, before) << "no progress";
        EXPECT_LE(pos, text.size()) << "read past the end";
    }
    return out;
}

struct DecodeCase {
    const char* what;
    std::string bytes;
    std::vector<char32_t> characters;
};

TEST(Utf8, EachCharacterIsOneCodePointAndMalformedBytesGiveOneReplacementEach) {
    const DecodeCase cases[] = {
        {"ASCII", "Az ~", {'A', 'z', ' ', '~'}},
        {"two bytes", "\xC3\xA9t\xC3\xA9", {U'é', 't', U'é'}},
        {"three bytes", "l\xE2\x80\x99on", {'l', U'’', 'o', 'n'}},
        {"four bytes", "\xF0\x9F\x98\x80", {0x1F600}},
        {"highest code point", "\xF4\x8F\xBF\xBF", {0x10FFFF}},
        {"a stray continuation byte",
         "a\x80"
         "b",
         {'a', bad, 'b'}},
        {"a lone Latin-1 byte", "\xE9", {bad}},
        {"a lead byte at the end", "e\xC3", {'e', bad}},
        {"a lead byte before ASCII",
         "\xC3"
         "A",
         {bad, 'A'}},
        {"a three-byte sequence cut short counts once",
         "\xE2\x80"
         "A",
         {bad, 'A'}},
        {"a four-byte sequence cut at the end counts once", "\xF0\x9F\x98", {bad}},
        {"overlong two bytes", "\xC0\x80", {bad, bad}},
        {"overlong three bytes", "\xE0\x80\xAF", {bad, bad, bad}},
        {"a surrogate", "\xED\xA0\x80", {bad, bad, bad}},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", {bad, bad, bad, bad}},
        {"bytes that start nothing", "\xF5\xFF", {bad, bad}},
        {"a NUL inside the view", std::string("a\0b", 3), {'a', 0, 'b'}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decode(c.bytes), c.characters) << c.what;
        EXPECT_EQ(character_count(c.bytes), static_cast<int>(c.characters.size())) << c.what;
    }
    // At the end there is nothing to read: a replacement, and the position stays.
    std::size_t pos = 2;
    EXPECT_EQ(next_character("ab", pos), bad);
    EXPECT_EQ(pos, 2u);
}

// Reading stops at the view's end even where a lead byte promises more: the
// bytes beyond belong to someone else.
TEST(Utf8, NeverReadsPastTheView) {
    const char buffer[] = "x\xE2\x80\x99";
    const std::string_view cut(buffer, 3);  // the apostrophe's last byte outside
    EXPECT_EQ(decode(cut), (std::vector<char32_t>{'x', bad}));
}

struct Font {
    const char* name;
    const std::uint8_t* (*glyph)(char32_t);
    int rows;
};

const Font bitmap_fonts[] = {
    {"default 8x8", default_glyph_for, 8},
    {"console 8x16", console_glyph_for, 16},
};

std::vector<std::uint8_t> rows_of(const Font& font, char32_t c) {
    const std::uint8_t* glyph = font.glyph(c);
    return std::vector<std::uint8_t>(glyph, glyph + font.rows);
}

// The strokes of one character in the stroked font, as the segments it draws.
std::set<std::vector<int>> strokes_of(char32_t c, int size) {
    std::set<std::vector<int>> strokes;
    stroked_text(utf8(c), 0, 0, size, [&](int x1, int y1, int x2, int y2) { strokes.insert({x1, y1, x2, y2}); });
    return strokes;
}

// Every new character but the no-break space has ink of its own in every font:
// no two share a glyph, and none is its base letter's glyph.
TEST(FrenchLetters, EveryNewCharacterHasItsOwnGlyphInEachFont) {
    ASSERT_EQ(latin_characters().size(), 32u);
    ASSERT_TRUE(std::is_sorted(latin_characters().begin(), latin_characters().end()));
    const std::string ascii_letters = "AaCcEeIiOoUu";
    for (const Font& font : bitmap_fonts) {
        std::set<std::vector<std::uint8_t>> seen;
        for (char c : ascii_letters) seen.insert(rows_of(font, static_cast<unsigned char>(c)));
        for (const char32_t c : latin_characters()) {
            const auto rows = rows_of(font, c);
            if (c == U'\u00A0') {
                EXPECT_EQ(rows, rows_of(font, ' ')) << font.name << " no-break space";
                continue;
            }
            EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](std::uint8_t r) { return r != 0; }))
                << font.name << " U+" << std::hex << static_cast<unsigned>(c);
            EXPECT_TRUE(seen.insert(rows).second)
                << font.name << " U+" << std::hex << static_cast<unsigned>(c) << " repeats another glyph";
        }
    }
    std::set<std::set<std::vector<int>>> seen;
    for (char c : std::string("AaCcEeIiOoUu")) seen.insert(strokes_of(static_cast<unsigned char>(c), 7));
    for (const char32_t c : latin_characters()) {
        const auto strokes = strokes_of(c, 7);
        if (c == U'\u00A0' || c == U'’') continue;  // a space; the font's own apostrophe is curved
        EXPECT_FALSE(strokes.empty()) << "small U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_TRUE(seen.insert(strokes).second) << "small U+" << std::hex << static_cast<unsigned>(c);
    }
    EXPECT_TRUE(strokes_of(U'\u00A0', 7).empty());
}

// Characters the fonts do not draw stay blanks as wide as a space: ASCII text,
// and any text that drew before, draws as it did.
TEST(FrenchLetters, CharactersOutsideTheFontsAreBlanks) {
    for (const Font& font : bitmap_fonts) {
        for (int c = 0; c < 0x80; ++c) {
            EXPECT_EQ(font.glyph(static_cast<char32_t>(c)),
                      font.rows == 8 ? graphics::fonts::default_glyph(static_cast<unsigned char>(c))
                                     : graphics::fonts::console_glyph(static_cast<unsigned char>(c)))
                << font.name << " " << c;
        }
        for (const char32_t c : {char32_t{0x80}, char32_t{0xE1}, char32_t{0xF1}, char32_t{0x2014}, bad}) {
            EXPECT_EQ(rows_of(font, c), rows_of(font, ' '))
                << font.name << " U+" << std::hex << static_cast<unsigned>(c);
        }
    }
    EXPECT_TRUE(strokes_of(U'ñ', 7).empty());
    EXPECT_EQ(stroked_width("\xC3\xB1", 7), stroked_width(" ", 7));
}

// An accented letter keeps its base letter's width and strokes and adds only
// its accent: above the letter, or below it for the cedilla.
TEST(FrenchLetters, AccentsAddToTheBaseLetterInTheStrokedFont) {
    const struct {
        char32_t accented;
        char base;
    } letters[] = {
        {U'à', 'a'}, {U'â', 'a'}, {U'ç', 'c'}, {U'è', 'e'}, {U'é', 'e'}, {U'ê', 'e'}, {U'ë', 'e'},
        {U'ô', 'o'}, {U'ù', 'u'}, {U'û', 'u'}, {U'ü', 'u'}, {U'À', 'A'}, {U'Â', 'A'}, {U'Ç', 'C'},
        {U'È', 'E'}, {U'É', 'E'}, {U'Ê', 'E'}, {U'Ë', 'E'}, {U'Î', 'I'}, {U'Ï', 'I'}, {U'Ô', 'O'},
        {U'Ù', 'U'}, {U'Û', 'U'}, {U'Ü', 'U'}, {U'î', 'i'}, {U'ï', 'i'},
    };
    for (int size : {5, 6, 7}) {
        for (const auto& letter : letters) {
            const std::string base(1, letter.base);
            EXPECT_EQ(stroked_width(utf8(letter.accented), size), stroked_width(base, size));
            const auto base_strokes = strokes_of(static_cast<unsigned char>(letter.base), size);
            const auto strokes = strokes_of(letter.accented, size);
            int base_top = INT_MAX, base_bottom = INT_MIN;
            for (const auto& s : base_strokes) {
                base_top = std::min({base_top, s[1], s[3]});
                base_bottom = std::max({base_bottom, s[1], s[3]});
            }
            const bool dotless = letter.base == 'i';  // the i's dot gives way to the accent
            const bool below = letter.accented == U'ç' || letter.accented == U'Ç';
            for (const auto& s : strokes) {
                if (base_strokes.count(s)) continue;
                if (below) {
                    EXPECT_GE(std::min(s[1], s[3]), base_bottom) << "size " << size << " " << base;
                } else if (!dotless) {
                    EXPECT_LT(std::max(s[1], s[3]), base_top)
                        << "size " << size << " " << base << ": accent on the letter";
                }
            }
            if (!dotless) {
                for (const auto& s : base_strokes) EXPECT_TRUE(strokes.count(s)) << "size " << size << " " << base;
            }
        }
    }
}

// Widths count characters, not bytes.
TEST(FrenchLetters, WidthsCountCharacters) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    for (int size : {2, 4, 6}) {
        settextstyle(DEFAULT_FONT, HORIZ_DIR, size);
        EXPECT_EQ(textwidth("\xC3\x89t\xC3\xA9"), 3 * 8 * size);              // "Été"
        EXPECT_EQ(textwidth("c\xC5\x93ur \xC2\xAB \xC2\xBB"), 8 * 8 * size);  // "cœur « »"
        EXPECT_EQ(textwidth("\xC3"), 8 * size);                               // one malformed byte
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    EXPECT_EQ(textwidth("r\xC3\xA9ponse"), textwidth("reponse"));
    EXPECT_EQ(textwidth("\xC2\xA0"), textwidth(" "));
    closegraph();
}

struct Style {
    int font;
    int size;
};

// The lesson's styles: a line of accented capitals drawn one line step under a
// line of descenders leaves a blank row between their inks, and each line's ink
// stays inside its text cell (rows y to y + textheight - 1).
TEST(FrenchLetters, AccentedCapitalsClearTheLineAboveAtTheLineStep) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    std::string capitals, all;
    for (const char32_t c : latin_characters()) {
        all += utf8(c);
        if (c >= U'À' && c <= U'Ü') capitals += utf8(c);
    }
    capitals += utf8(U'Œ');
    const Style styles[] = {{SMALL_FONT, 5}, {SMALL_FONT, 6}, {SMALL_FONT, 7}, {DEFAULT_FONT, 2}, {DEFAULT_FONT, 4}};
    for (const Style& style : styles) {
        settextstyle(style.font, HORIZ_DIR, style.size);
        const int height = textheight("H");
        const int step = height + 2;
        for (const std::string& line : {capitals, all}) {
            clearviewport();
            setcolor(WHITE);
            outtextxy(0, 100, "gjpqy,;gjpqy,;gjpqy");
            setcolor(YELLOW);
            outtextxy(0, 100 + step, line.c_str());
            int white_bottom = INT_MIN, yellow_top = INT_MAX, yellow_bottom = INT_MIN;
            for (int y = 0; y < platform::screen_height; ++y) {
                for (int x = 0; x < platform::screen_width; ++x) {
                    const int colour = platform::screen().at(x, y);
                    if (colour == WHITE) white_bottom = std::max(white_bottom, y);
                    if (colour == YELLOW) {
                        yellow_top = std::min(yellow_top, y);
                        yellow_bottom = std::max(yellow_bottom, y);
                    }
                }
            }
            const std::string where = "font " + std::to_string(style.font) + " size " + std::to_string(style.size);
            EXPECT_LE(white_bottom, 100 + height - 1) << where;
            EXPECT_GE(yellow_top, 100 + step) << where << ": an accent above the text cell";
            EXPECT_LE(yellow_bottom, 100 + step + height - 1) << where;
            EXPECT_GE(yellow_top - white_bottom, 2) << where << ": no blank row between the lines";
        }
    }
    closegraph();
}

// The text screen takes one cell a character.
TEST(FrenchLetters, TheTextScreenTakesOneCellACharacter) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    closegraph();
    graphics::internal::console_cursor() = {1, 1};
    graphics::print_text_screen("\xC3\x89t\xC3\xA9 \xE2\x80\x99");  // "Été ’"
    EXPECT_EQ(graphics::internal::console_cursor().column, 6);
    const std::uint8_t* e_acute = console_glyph_for(U'É');
    for (int row = 0; row < 16; ++row) {
        for (int column = 0; column < 8; ++column) {
            const bool ink = e_acute[row] & (0x80 >> column);
            EXPECT_EQ(platform::screen().at(column, row), ink ? WHITE : BLACK) << row << " " << column;
        }
    }
}

}  // namespace
