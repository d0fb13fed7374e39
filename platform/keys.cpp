// Key codes from typed text and named keys: ASCII, code page 437 for Latin-1, 0 and a scan code.
#include "platform/keys.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>

namespace platform::keys {
namespace {

// Latin-1 characters and their places in code page 437, the 8-bit code page
// the lesson's key codes use. Latin-1 characters missing here have no place
// there and are dropped.
constexpr std::pair<char32_t, int> latin1_to_cp437[] = {
    {0xA0, 0xFF},  // no-break space
    {0xA1, 0xAD}, {0xA2, 0x9B}, {0xA3, 0x9C}, {0xA5, 0x9D}, {0xAA, 0xA6}, {0xAB, 0xAE}, {0xAC, 0xAA}, {0xB0, 0xF8},
    {0xB1, 0xF1}, {0xB2, 0xFD}, {0xB5, 0xE6}, {0xB7, 0xFA}, {0xBA, 0xA7}, {0xBB, 0xAF}, {0xBC, 0xAC}, {0xBD, 0xAB},
    {0xBF, 0xA8}, {0xC4, 0x8E}, {0xC5, 0x8F}, {0xC6, 0x92}, {0xC7, 0x80}, {0xC9, 0x90}, {0xD1, 0xA5}, {0xD6, 0x99},
    {0xDC, 0x9A}, {0xDF, 0xE1}, {0xE0, 0x85}, {0xE1, 0xA0}, {0xE2, 0x83}, {0xE4, 0x84}, {0xE5, 0x86}, {0xE6, 0x91},
    {0xE7, 0x87}, {0xE8, 0x8A}, {0xE9, 0x82}, {0xEA, 0x88}, {0xEB, 0x89}, {0xEC, 0x8D}, {0xED, 0xA1}, {0xEE, 0x8C},
    {0xEF, 0x8B}, {0xF1, 0xA4}, {0xF2, 0x95}, {0xF3, 0xA2}, {0xF4, 0x93}, {0xF6, 0x94}, {0xF7, 0xF6}, {0xF9, 0x97},
    {0xFA, 0xA3}, {0xFB, 0x96}, {0xFC, 0x81}, {0xFF, 0x98},
};

std::optional<int> code_for_character(char32_t c) {
    if (c >= 0x20 && c < 0x7F) return static_cast<int>(c);
    const auto found = std::find_if(std::begin(latin1_to_cp437), std::end(latin1_to_cp437),
                                    [c](const auto& entry) { return entry.first == c; });
    if (found == std::end(latin1_to_cp437)) return std::nullopt;
    return found->second;
}

// Decodes one UTF-8 character at `at` and moves past it; nullopt for a broken
// sequence, after moving past its first byte.
// The names a key script gives the keys that arrive as 0 and a scan code.
constexpr std::pair<std::string_view, NamedKey> script_names[] = {
    {"F1", NamedKey::f1},      {"F2", NamedKey::f2},          {"F3", NamedKey::f3},
    {"F4", NamedKey::f4},      {"F5", NamedKey::f5},          {"F6", NamedKey::f6},
    {"F7", NamedKey::f7},      {"F8", NamedKey::f8},          {"F9", NamedKey::f9},
    {"F10", NamedKey::f10},    {"UP", NamedKey::up},          {"DOWN", NamedKey::down},
    {"LEFT", NamedKey::left},  {"RIGHT", NamedKey::right},    {"HOME", NamedKey::home},
    {"END", NamedKey::end},    {"PGUP", NamedKey::page_up},   {"PGDN", NamedKey::page_down},
    {"INS", NamedKey::insert}, {"DEL", NamedKey::delete_key},
};

std::optional<char32_t> next_character(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<std::uint8_t>(text[at++]);
    if (lead < 0x80) return lead;
    int length = 0;
    char32_t c = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    std::size_t next = at;
    for (int i = 0; i < length; ++i, ++next) {
        if (next >= text.size()) return std::nullopt;
        const auto byte = static_cast<std::uint8_t>(text[next]);
        if ((byte & 0xC0) != 0x80) return std::nullopt;
        c = c << 6 | (byte & 0x3F);
    }
    at = next;
    return c;
}

}  // namespace

std::span<const std::pair<std::string_view, NamedKey>> scripted_key_names() { return script_names; }

std::optional<NamedKey> scripted_key(std::string_view name) {
    const auto found = std::find_if(std::begin(script_names), std::end(script_names),
                                    [name](const auto& entry) { return entry.first == name; });
    if (found == std::end(script_names)) return std::nullopt;
    return found->second;
}

std::vector<int> codes_for_key(NamedKey key) {
    // The scan codes that follow a 0 for function and cursor keys.
    switch (key) {
    case NamedKey::escape: return {escape};
    case NamedKey::enter: return {enter};
    case NamedKey::backspace: return {backspace};
    case NamedKey::tab: return {tab};
    case NamedKey::f1: return {0, 59};
    case NamedKey::f2: return {0, 60};
    case NamedKey::f3: return {0, 61};
    case NamedKey::f4: return {0, 62};
    case NamedKey::f5: return {0, 63};
    case NamedKey::f6: return {0, 64};
    case NamedKey::f7: return {0, 65};
    case NamedKey::f8: return {0, 66};
    case NamedKey::f9: return {0, 67};
    case NamedKey::f10: return {0, 68};
    case NamedKey::home: return {0, 71};
    case NamedKey::up: return {0, 72};
    case NamedKey::page_up: return {0, 73};
    case NamedKey::left: return {0, 75};
    case NamedKey::right: return {0, 77};
    case NamedKey::end: return {0, 79};
    case NamedKey::down: return {0, 80};
    case NamedKey::page_down: return {0, 81};
    case NamedKey::insert: return {0, 82};
    case NamedKey::delete_key: return {0, 83};
    }
    return {};
}

std::vector<int> codes_for_text(std::string_view utf8) {
    std::vector<int> codes;
    std::size_t at = 0;
    while (at < utf8.size()) {
        const auto c = next_character(utf8, at);
        if (!c) continue;
        if (const auto code = code_for_character(*c)) codes.push_back(*code);
    }
    return codes;
}

}  // namespace platform::keys
