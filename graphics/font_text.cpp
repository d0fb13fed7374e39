// UTF-8 text read as characters for the three fonts, and the characters beyond ASCII they draw.
#include <array>

#include "graphics/fonts.h"

namespace graphics::fonts {
namespace {

constexpr std::array<char32_t, 32> latin = {U'\u00A0', U'«', U'»', U'À', U'Â', U'Ç', U'È', U'É', U'Ê', U'Ë', U'Î',
                                            U'Ï',      U'Ô', U'Ù', U'Û', U'Ü', U'à', U'â', U'ç', U'è', U'é', U'ê',
                                            U'ë',      U'î', U'ï', U'ô', U'ù', U'û', U'ü', U'Œ', U'œ', U'’'};

bool is_continuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

char32_t next_character(std::string_view text, std::size_t& pos) {
    if (pos >= text.size()) return replacement_character;
    const auto lead = static_cast<unsigned char>(text[pos++]);
    if (lead < 0x80) return lead;
    // The continuation bytes the lead byte asks for, and the range of the
    // first one that keeps the form shortest and within Unicode.
    int more = 0;
    unsigned char low = 0x80, high = 0xBF;
    char32_t code = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        more = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        more = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;   // overlong below U+0800
        if (lead == 0xED) high = 0x9F;  // surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        more = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;   // overlong below U+10000
        if (lead == 0xF4) high = 0x8F;  // beyond U+10FFFF
    } else {
        return replacement_character;  // a continuation byte, C0, C1 or F5-FF
    }
    for (int i = 0; i < more; ++i) {
        if (pos >= text.size()) return replacement_character;
        const auto byte = static_cast<unsigned char>(text[pos]);
        if (!is_continuation(byte) || byte < low || byte > high) return replacement_character;
        code = code << 6 | (byte & 0x3F);
        ++pos;
        low = 0x80;
        high = 0xBF;
    }
    return code;
}

int character_count(std::string_view text) {
    int count = 0;
    for (std::size_t pos = 0; pos < text.size(); ++count) next_character(text, pos);
    return count;
}

std::span<const char32_t> latin_characters() { return latin; }

}  // namespace graphics::fonts
