// A fresh folder for one test, removed afterwards; named after the test and the process, so
// parallel runs (and other build trees running the same tests) never share one.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

// The running test as "<suite>-<test>"; empty outside a test.
std::string running_test_name();

// "<temp>/lavorel-<name>": a file a failed test leaves behind for a person to look at.
std::filesystem::path kept_for_a_look(const std::string& name);

class ScratchFolder {
public:
    // "<temp>/lavorel-<prefix>-<suite>-<test>-<pid>", made empty.
    explicit ScratchFolder(const std::string& prefix = "test") : ScratchFolder(prefix, running_test_name()) {}
    // "<temp>/lavorel-<prefix>-<detail>-<pid>" (no test runs in a fuzz target or a helper program).
    ScratchFolder(const std::string& prefix, const std::string& detail);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path_ / name; }
    // Makes it the current folder until the object ends (the picture loader looks there first).
    void enter();

private:
    std::filesystem::path path_;
    std::filesystem::path previous_directory_;
};

}  // namespace test_support

namespace test_support {

// A test fixture whose every test has a fresh scratch folder, `folder_`.
class ScratchFolderTest : public testing::Test {
protected:
    ScratchFolder scratch_;
    const std::filesystem::path folder_ = scratch_.path();
};

}  // namespace test_support
