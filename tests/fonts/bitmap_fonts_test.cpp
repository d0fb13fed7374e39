// The two bitmap fonts: every printable character has ink, and capitals and figures leave
// room below them for descenders and the line gap.
#include <gtest/gtest.h>

#include <string>

#include "graphics/fonts.h"

namespace {

using graphics::fonts::console_glyph;
using graphics::fonts::default_glyph;

struct BitmapFont {
    const char* name;
    const std::uint8_t* (*glyph)(unsigned char);
    int rows;
    int capital_top;     // first row of a capital's ink
    int capital_bottom;  // last row of a capital's ink
};

const BitmapFont fonts[] = {
    {"default 8x8", default_glyph, 8, 0, 6},
    {"console 8x16", console_glyph, 16, 3, 11},
};

// Rows that hold any ink, as a bit mask.
unsigned inked_rows(const BitmapFont& font, unsigned char c) {
    unsigned rows = 0;
    for (int row = 0; row < font.rows; ++row) {
        if (font.glyph(c)[row]) rows |= 1u << row;
    }
    return rows;
}

TEST(BitmapFonts, EveryPrintableCharacterButSpaceHasInk) {
    for (const BitmapFont& font : fonts) {
        EXPECT_EQ(inked_rows(font, ' '), 0u) << font.name;
        for (int c = 33; c <= 126; ++c) {
            EXPECT_NE(inked_rows(font, static_cast<unsigned char>(c)), 0u)
                << font.name << " '" << static_cast<char>(c) << "'";
        }
    }
}

TEST(BitmapFonts, CharactersOutsidePrintableAsciiAreBlank) {
    for (const BitmapFont& font : fonts) {
        for (int c : {0, 9, 31, 127, 128, 200, 255}) {
            EXPECT_EQ(inked_rows(font, static_cast<unsigned char>(c)), 0u) << font.name << " " << c;
        }
    }
}

TEST(BitmapFonts, CapitalsAndFiguresFillTheirRowsAndLeaveTheFootBlank) {
    const std::string letters = "ABCDEFGHIJKLMNOPRSTUVWXYZ0123456789";  // Q's tail may dip
    for (const BitmapFont& font : fonts) {
        const unsigned capital_rows = ((1u << (font.capital_bottom + 1)) - 1) & ~((1u << font.capital_top) - 1);
        for (char c : letters) {
            EXPECT_EQ(inked_rows(font, c), capital_rows) << font.name << " '" << c << "'";
        }
    }
}

TEST(BitmapFonts, DefaultFontKeepsTheLastColumnForSpacing) {
    for (int c = 32; c <= 126; ++c) {
        for (int row = 0; row < 8; ++row) {
            EXPECT_EQ(default_glyph(static_cast<unsigned char>(c))[row] & 1, 0) << static_cast<char>(c);
        }
    }
}

}  // namespace
