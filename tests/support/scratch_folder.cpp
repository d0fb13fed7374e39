// Scratch folders for the tests.
#include "tests/support/scratch_folder.h"

#include <unistd.h>

#include <gtest/gtest.h>

namespace test_support {

ScratchFolder::ScratchFolder(const std::string& prefix) {
    std::string name = "lavorel-" + prefix;
    // Outside a running test there is no test info, and the name is just the prefix and process
    // id, as in "lavorel-test-4711".
    if (const auto* test = testing::UnitTest::GetInstance()->current_test_info()) {
        name += "-" + std::string(test->test_suite_name()) + "-" + test->name();
    }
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
    // The folder is left before it is removed. The error codes keep a failure here from throwing
    // out of the destructor.
    if (!previous_directory_.empty()) std::filesystem::current_path(previous_directory_, ignored);
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::enter() {
    // Only the first call remembers the old folder; a second would otherwise save the scratch
    // folder as the place to return to.
    if (previous_directory_.empty()) previous_directory_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
}

}  // namespace test_support
