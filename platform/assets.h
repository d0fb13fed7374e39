// Where the lesson's data files are looked for: the current directory, then the data folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {
// Looks for a plain file name (no directory part, no "..": refused) in the
// current directory, then in each data folder in the order they were added.
// With a data language set, each of those places is asked for
// <language>/<name> before <name>, so a picture that carries text is found
// in that language where there is one, and in English where not.
std::optional<std::filesystem::path> find_data_file(std::string_view name);
// Sets the language whose variants find_data_file prefers: a plain tag of 2
// to 8 lowercase letters ("fr"). "" and "en" set none, English being the
// plain files. Anything else is refused (returns false) and changes nothing.
bool set_data_language(std::string_view code);
// Adds a folder to search after the current directory. main adds the folder
// "data" beside the executable and the installed data folder.
void add_data_folder(const std::filesystem::path& folder);
// The data folders beside the running executable: <exe dir>/data and <exe dir>/../share/lavorel.
void add_default_data_folders();
}  // namespace platform
