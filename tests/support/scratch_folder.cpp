// Scratch folders for the tests. Needs no test framework: the picture fuzz target builds it too.
#include "tests/support/scratch_folder.h"

#include <unistd.h>

namespace test_support {

ScratchFolder::ScratchFolder(const std::string& prefix, const std::string& detail) {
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

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    if (!previous_directory_.empty()) std::filesystem::current_path(previous_directory_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

std::filesystem::path kept_for_a_look(const std::string& name) {
    return std::filesystem::temp_directory_path() / ("lavorel-" + name);
}

void ScratchFolder::enter() {
    if (previous_directory_.empty()) previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

}  // namespace test_support
