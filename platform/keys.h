// The lesson's key codes and named keys, once for every backend: what getch gives for each key.
//
// Each backend translates into this vocabulary: the window turns SDL's key
// symbols into NamedKey and passes typed text on, the browser turns its key
// names into NamedKey or text, and the headless key script names the same keys
// in braces.
#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <utility>
#include <vector>

namespace platform::keys {

// The codes of the keys that type a control character.
constexpr int escape = 27;
constexpr int enter = 13;
constexpr int backspace = 8;
constexpr int tab = 9;

// The keys that type no text but give the lesson a code.
enum class NamedKey {
    escape,
    enter,
    backspace,
    tab,
    f1,
    f2,
    f3,
    f4,
    f5,
    f6,
    f7,
    f8,
    f9,
    f10,
    up,
    down,
    left,
    right,
    home,
    end,
    page_up,
    page_down,
    insert,
    delete_key,
};

// The key a key script writes in braces: "F1".."F10", "UP", "DOWN", "LEFT",
// "RIGHT", "HOME", "END", "PGUP", "PGDN", "INS", "DEL"; nullopt for any other
// name (the control keys have their own escapes there).
std::optional<NamedKey> scripted_key(std::string_view name);
// Those names and their keys, in the order above.
std::span<const std::pair<std::string_view, NamedKey>> scripted_key_names();

// What getch gives for a named key: one code (ESC 27, ENTER 13, BACKSPACE 8,
// TAB 9), or 0 and then the key's scan code (F1 is 0, 59).
std::vector<int> codes_for_key(NamedKey key);

// The codes for typed text in UTF-8: printable ASCII as it is, the Latin-1
// letters and signs that code page 437 has as their codes there (e is 130);
// control characters, other characters and broken sequences are dropped.
std::vector<int> codes_for_text(std::string_view utf8);

}  // namespace platform::keys
