// The key codes the lesson reads, made from a browser's name for a pressed key (KeyboardEvent.key).
//
// Kept apart from the browser so the mapping can be checked natively; the
// codes and named keys are the lesson's (platform/keys.h).
#pragma once

#include <string_view>
#include <vector>

namespace platform::web {

// What getch gives for one key press: a named key ("Escape", "F1",
// "ArrowUp") as platform/keys.h gives it, a value of one character
// (UTF-8) as typed text; nothing for other names ("Shift", "Dead",
// "Unidentified") and for characters code page 437 lacks.
std::vector<int> codes_for_key_value(std::string_view key);

}  // namespace platform::web
