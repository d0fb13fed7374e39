// Key scripts: the text a headless run types, parsed into the key codes a backend hands out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"

namespace platform::headless {

// Where the script came from: typed on the command line, or read from a file,
// where real line breaks only wrap the script and type nothing.
enum class ScriptSource { text, file };

// Each character is its own code; `\e` ESC 27, `\n` ENTER 13, `\b` BACKSPACE 8,
// `\t` TAB 9, `\\` a backslash, `\{` a brace; `{F1}`..`{F10}`, `{UP}`, `{DOWN}`,
// `{LEFT}`, `{RIGHT}`, `{HOME}`, `{END}`, `{PGUP}`, `{PGDN}`, `{INS}`, `{DEL}`
// give 0 and then the scan code. A reason naming the fault and its place for
// an unknown escape or key name, an unclosed brace or a backslash at the end.
Result<std::vector<int>> parse_key_script(std::string_view script, ScriptSource source = ScriptSource::text);

}  // namespace platform::headless
