// A fresh folder for one test, removed afterwards (scratch::Folder); named after the test and the
// process, so parallel runs (and other build trees running the same tests) never share one.
#pragma once

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "scratch/scratch_folder.h"

namespace test_support {

// The running test as "<suite>-<test>"; empty outside a test.
std::string running_test_name();

// "<temp>/lavorel-<name>": a file a failed test leaves behind for a person to look at.
std::filesystem::path kept_for_a_look(const std::string& name);

class ScratchFolder : public scratch::Folder {
public:
    // "<temp>/lavorel-<prefix>-<suite>-<test>-<pid>", made empty.
    explicit ScratchFolder(const std::string& prefix = "test") : Folder(prefix, running_test_name()) {}
    // "<temp>/lavorel-<prefix>-<detail>-<pid>" (no test runs in a fuzz target or a helper program).
    ScratchFolder(const std::string& prefix, const std::string& detail) : Folder(prefix, detail) {}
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
