// Key scripts: the text a headless run types, parsed into the key codes a backend hands out.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/file_input.h"
#include "base/result.h"

namespace platform::headless {

// Where the script came from: typed on the command line (--keys), or read from
// a key file (--keys-file) in the commented format of tests/lesson/scripts:
// '#' starts a comment that runs to the end of the line, blanks and line breaks
// only lay the keys out and type nothing, and '.' is the key given where any
// key goes on (a space).
enum class ScriptSource { text, file };

// Each character is its own code; `\e` ESC 27, `\n` ENTER 13, `\b` BACKSPACE 8,
// `\t` TAB 9, `\\` a backslash, `\{` a brace, `\.` `\#` `\s` a full stop, a hash
// and a space (for key files); `{F1}`..`{F10}`, `{UP}`, `{DOWN}`,
// `{LEFT}`, `{RIGHT}`, `{HOME}`, `{END}`, `{PGUP}`, `{PGDN}`, `{INS}`, `{DEL}`
// give 0 and then the scan code. A reason naming the fault and its place for
// an unknown escape or key name, an unclosed brace or a backslash at the end.
base::Result<std::vector<int>> parse_key_script(std::string_view script, ScriptSource source = ScriptSource::text);

// The keys of a key file in the commented format, parsed a piece at a time as
// a run takes them, so that a long file costs no memory. open() reads the file
// through once: a script that is no key script is refused before any key is
// taken (the reason as read_key_file gives it).
class KeyFileStream {
public:
    static base::Result<std::unique_ptr<KeyFileStream>> open(const std::string& file);
    // The next key; nullopt after the last.
    std::optional<int> next();

private:
    explicit KeyFileStream(base::RegularFileReader reader) : reader_(std::move(reader)) {}
    base::Result<> fill();

    base::RegularFileReader reader_;
    std::string carry_;  // the bytes of a piece that go on in the next
    std::size_t offset_ = 0;
    bool at_end_ = false;
    std::vector<int> pending_;
    std::size_t next_ = 0;
};

// The keys of a key file (--keys-file), parsed in the commented format. The
// reason for a file that cannot be read ("cannot read the key file F: a folder,
// not a file"; only a regular file of at most 64 MB is read) or a script that
// is no key script.
base::Result<std::vector<int>> read_key_file(const std::string& file);

}  // namespace platform::headless
