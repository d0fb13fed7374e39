// Finding the lesson's data files: the current directory first, then the data folders.
#include "platform/assets.h"

#include <algorithm>
#include <system_error>
#include <vector>

#include "platform/catalogue.h"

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

bool is_file(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

}  // namespace

std::optional<std::filesystem::path> find_data_file(std::string_view name) {
    if (!is_plain_name(name)) return std::nullopt;
    const std::filesystem::path file{std::string(name)};
    // The language is one the catalogue knows ("fr"), never outside input.
    const std::string_view language = platform::language();
    auto in = [&](const std::filesystem::path& folder) -> std::optional<std::filesystem::path> {
        if (language != "en" && is_file(folder / std::string(language) / file))
            return folder / std::string(language) / file;
        if (is_file(folder / file)) return folder / file;
        return std::nullopt;
    };
    if (auto found = in(std::filesystem::path{})) return found;
    for (const auto& folder : data_folders()) {
        if (auto found = in(folder)) return found;
    }
    return std::nullopt;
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
