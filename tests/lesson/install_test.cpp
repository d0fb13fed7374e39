// cmake --install into a fresh prefix: the programs, their data, the launcher entry and its
// icon; the installed lesson runs from any current directory.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/lesson/lesson_harness.h"

namespace {

namespace fs = std::filesystem;

// Runs a program from `folder` (no shell), its output dropped; its exit status or -1.
int run_in(const fs::path& folder, std::vector<std::string> arguments) {
    std::vector<char*> argv;
    for (auto& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        const int quiet = open("/dev/null", O_WRONLY);
        if (quiet < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(quiet, 1);
        dup2(quiet, 2);
        execv(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

class Install : public testing::Test {
protected:
    void SetUp() override {
        prefix_ = fs::temp_directory_path() / ("lavorel-install-" + std::to_string(getpid()));
        fs::remove_all(prefix_);
        ASSERT_EQ(run_in("/", {LAVOREL_CMAKE_COMMAND, "--install", LAVOREL_BINARY_DIR, "--prefix", prefix_.string()}), 0);
    }
    void TearDown() override { fs::remove_all(prefix_); }

    fs::path prefix_;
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
