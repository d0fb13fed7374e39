// A fresh folder under the system's temporary folder, removed with all it holds when the object
// ends: the scratch space of the tests (tests/support names it after the running test) and of the
// benches. Only those two use it; no program includes it.
#pragma once

#include <unistd.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace scratch {

class Folder {
public:
    // "<temp>/lavorel-<prefix>-<detail>-<pid>" (no "-<detail>" when it is empty), made empty; the
    // process id keeps parallel runs, and other build trees running the same code, apart.
    Folder(const std::string& prefix, const std::string& detail) {
        std::string name = "lavorel-" + prefix;
        if (!detail.empty()) name += "-" + detail;
        name += "-" + std::to_string(getpid());
        for (char& c : name) {
            if (c == '/') c = '_';  // parameterized tests' names
        }
        path_ = std::filesystem::temp_directory_path() / name;
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~Folder() {
        std::error_code ignored;
        if (!previous_directory_.empty()) std::filesystem::current_path(previous_directory_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // Makes it the current folder until the object ends (the picture loader looks there first).
    void enter() {
        if (previous_directory_.empty()) previous_directory_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_directory_;
};

}  // namespace scratch
