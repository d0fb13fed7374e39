// Key codes from the browser's key names: the lesson's named keys (platform/keys.h), or one typed character.
#include "platform/web/key_values.h"

#include <algorithm>
#include <iterator>
#include <utility>

#include "platform/keys.h"
#include "graphics/wait_keys.h"

namespace platform::web {
namespace {

using keys::NamedKey;

constexpr std::pair<std::string_view, NamedKey> named_keys[] = {
    {"Escape", NamedKey::escape},
    {"Enter", NamedKey::enter},
    {"Backspace", NamedKey::backspace},
    {"Tab", NamedKey::tab},
    {"F1", NamedKey::f1},
    {"F2", NamedKey::f2},
    {"F3", NamedKey::f3},
    {"F4", NamedKey::f4},
    {"F5", NamedKey::f5},
    {"F6", NamedKey::f6},
    {"F7", NamedKey::f7},
    {"F8", NamedKey::f8},
    {"F9", NamedKey::f9},
    {"F10", NamedKey::f10},
    {"ArrowUp", NamedKey::up},
    {"ArrowDown", NamedKey::down},
    {"ArrowLeft", NamedKey::left},
    {"ArrowRight", NamedKey::right},
    {"Home", NamedKey::home},
    {"End", NamedKey::end},
    {"PageUp", NamedKey::page_up},
    {"PageDown", NamedKey::page_down},
    {"Insert", NamedKey::insert},
    {"Delete", NamedKey::delete_key},
};

// The length of the UTF-8 sequence a lead byte starts; 0 for a byte that starts none.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

}  // namespace

std::vector<int> codes_for_key_value(std::string_view key) {
    const auto named = std::find_if(std::begin(named_keys), std::end(named_keys),
                                    [key](const auto& entry) { return entry.first == key; });
    if (named != std::end(named_keys)) return keys::codes_for_key(named->second);
    // Names of keys are words; a typed character is a value of one character.
    if (key.empty() || sequence_length(static_cast<unsigned char>(key[0])) != key.size()) return {};
    return keys::codes_for_text(key);
}

std::string key_value_for_code(int code) {
    for (const auto& [name, key] : named_keys) {
        if (keys::codes_for_key(key) == std::vector<int>{code}) return std::string(name);
    }
    if (code > ' ' && code < 127) return std::string(1, static_cast<char>(code));
    return "";
}

std::string bar_keys(Accepts accepts, bool escape_leaves) {
    std::string lines;
    for (const auto& key : graphics::wait_keys(accepts, escape_leaves)) {
        lines += key.label + '\t' + key_value_for_code(key.code) + '\t';
        if (key.code == keys::escape) lines += "exit";
        lines += '\n';
    }
    return lines;
}

}  // namespace platform::web
