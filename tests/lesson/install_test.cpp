// cmake --install into a fresh prefix: the programs, their data, the launcher entry and its
// icon; the installed lesson runs from any current directory.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lesson/lesson_harness.h"
#include "tests/support/child_process.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// Runs a program from `folder` (no shell), its output dropped; its exit status or -1.
int run_in(const fs::path& folder, std::vector<std::string> arguments) {
    return test_support::run_child(arguments, test_support::ChildOptions().in(folder)).status;
}

class Install : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(run_in("/", {LAVOREL_CMAKE_COMMAND, "--install", LAVOREL_BINARY_DIR, "--prefix", prefix_.string()}), 0);
    }
    test_support::ScratchFolder scratch_{"install"};
    const fs::path prefix_ = scratch_.path();
};

TEST_F(Install, PutsTheProgramsDataLauncherAndIconIntoThePrefix) {
    for (const char* file : {"bin/lavorel", "bin/lavorel-headless", "share/applications/lavorel.desktop",
                             "share/icons/hicolor/scalable/apps/lavorel.svg"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / file)) << file;
    for (const char* data : {"world2.bgi", "gtlakes.bgi", "miss.bgi", "hunter.bgi", "deer.bgi", "deaddeer.bgi",
                             "vorel.bgi", "deadvor.bgi", "fort.bgi", "thunder.wav", "crash.wav", "bang.wav", "blub.wav",
                             "fr/world2.bgi", "fr/gtlakes.bgi"})
        EXPECT_TRUE(fs::is_regular_file(prefix_ / "share/lavorel" / data)) << data;

    // The launcher starts the installed program by name and shows the installed icon.
    std::ifstream in(prefix_ / "share/applications/lavorel.desktop");
    std::stringstream entry;
    entry << in.rdbuf();
    EXPECT_NE(entry.str().find("\nExec=lavorel\n"), std::string::npos);
    EXPECT_NE(entry.str().find("\nIcon=lavorel\n"), std::string::npos);
    EXPECT_NE(entry.str().find("\nName=La Vorel\n"), std::string::npos);
}

TEST_F(Install, TheInstalledLessonFindsItsDataFromAnyFolder) {
    const std::string keys = lesson_test::load_script("all_right.keys");
    const std::string program = (prefix_ / "bin/lavorel-headless").string();
    // Every picture and sound is read on the way: a missing one would end it with status 2.
    for (const auto& folder : {fs::path("/"), fs::temp_directory_path()})
        EXPECT_EQ(run_in(folder, {program, "--keys", keys}), 0) << "from " << folder;
}

}  // namespace
