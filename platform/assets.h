// Where the lesson's data files are looked for: the current directory, then the data folders.
#pragma once

#include <filesystem>
#include <optional>
#include <string_view>

namespace platform {
// Looks for a plain file name (no directory part, no "..": refused) in the
// current directory, then in each data folder in the order they were added.
// In a lesson language other than English each place is first asked for
// LANG/NAME: a picture with words of its own in that language.
std::optional<std::filesystem::path> find_data_file(std::string_view name);
// Adds a folder to search after the current directory. main adds the folder
// "data" beside the executable and the installed data folder.
void add_data_folder(const std::filesystem::path& folder);
// The data folders beside the running executable: <exe dir>/data and <exe dir>/../share/lavorel.
void add_default_data_folders();
}  // namespace platform
