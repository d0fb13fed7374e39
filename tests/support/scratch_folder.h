// A fresh folder for one test, removed afterwards; named after the test and the process, so
// parallel runs (and other build trees running the same tests) never share one.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace test_support {

class ScratchFolder {
public:
    // "<temp>/lavorel-<prefix>-<suite>-<test>-<pid>", made empty.
    explicit ScratchFolder(const std::string& prefix = "test");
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
