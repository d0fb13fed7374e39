// The key codes the lesson reads, made from a browser's name for a pressed key (KeyboardEvent.key),
// and the keys of a wait by the browser's names, for the page's bar.
//
// Kept apart from the browser so the mapping can be checked natively; the
// codes and named keys are the lesson's (platform/keys.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/backend.h"

namespace platform::web {

// What getch gives for one key press: a named key ("Escape", "F1",
// "ArrowUp") as platform/keys.h gives it, a value of one character
// (UTF-8) as typed text; nothing for other names ("Shift", "Dead",
// "Unidentified") and for characters code page 437 lacks.
std::vector<int> codes_for_key_value(std::string_view key);

// The browser's name for the key that gives one lesson code ("Enter" for 13,
// "a" for 'a'); "" for a code no single key gives.
std::string key_value_for_code(int code);

// The keys the page's bar offers for a wait (graphics/wait_keys.h), one a line:
// the label in the lesson's language, a tab, the browser's name for the key, a
// tab, and "exit" for the key that ends the lesson ("" for the others).
std::string bar_keys(Accepts accepts, bool escape_leaves);

}  // namespace platform::web
