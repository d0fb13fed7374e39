// Finding the lesson's data files: the current directory first, then the data folders.
#include "platform/assets.h"

#include <algorithm>
#include <string>
#include <system_error>
#include <vector>

namespace platform {
namespace {

std::vector<std::filesystem::path>& data_folders() {
    static std::vector<std::filesystem::path> folders;
    return folders;
}

// Only a bare file name may be looked up, so no name can reach outside the folders.
bool is_plain_name(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    if (name.find("..") != std::string_view::npos) return false;
    return name.find_first_of(std::string_view("/\\\0:", 4)) == std::string_view::npos;
}

// The language of the variants looked for first; empty for English.
std::string& data_language() {
    static std::string language;
    return language;
}

// A language subfolder's name: lowercase letters only, so it is one plain folder name.
bool is_language_tag(std::string_view code) {
    return code.size() >= 2 && code.size() <= 8 &&
           std::all_of(code.begin(), code.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool is_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> find_data_file(std::string_view name) {
    if (!is_plain_name(name)) return std::nullopt;
    const std::filesystem::path file{std::string(name)};
    const std::string& language = data_language();
    const auto in = [&](const std::filesystem::path& place) -> std::optional<std::filesystem::path> {
        if (!language.empty() && is_file(place / language / file)) return place / language / file;
        if (is_file(place / file)) return place / file;
        return std::nullopt;
    };
    // The current directory as "" keeps a found path relative, as the lesson asked for it.
    if (auto found = in({})) return found;
    for (const auto& folder : data_folders()) {
        if (auto found = in(folder)) return found;
    }
    return std::nullopt;
}

bool set_data_language(std::string_view code) {
    if (code.empty() || code == "en") {
        data_language().clear();
        return true;
    }
    if (!is_language_tag(code)) return false;
    data_language() = std::string(code);
    return true;
}

void add_data_folder(const std::filesystem::path& folder) {
    auto& folders = data_folders();
    if (std::find(folders.begin(), folders.end(), folder) == folders.end()) folders.push_back(folder);
}

void add_default_data_folders() {
    std::error_code error;
    const auto executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return;
    const auto folder = executable.parent_path();
    add_data_folder(folder / "data");
    add_data_folder((folder / ".." / "share" / "lavorel").lexically_normal());
}

}  // namespace platform
