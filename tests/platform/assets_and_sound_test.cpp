// Finding data files and playing sound cues: plain names only, the current directory first.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "platform/sound.h"
#include "tests/platform/fake_backend.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder holding `here/` (made the current directory) and `data/`.
class DataFiles : public PlatformTest {
protected:
    std::optional<test_support::ScratchFolder> scratch;
    fs::path root;
    fs::path previous;

    void SetUp() override {
        PlatformTest::SetUp();
        scratch.emplace("assets");
        root = scratch->path();
        fs::create_directories(root / "here");
        fs::create_directories(root / "data");
        previous = fs::current_path();
        fs::current_path(root / "here");
        platform::add_data_folder(root / "data");
    }
    void TearDown() override {
        fs::current_path(previous);
        scratch.reset();
        PlatformTest::TearDown();
    }
    static void touch(const fs::path& file) { std::ofstream(file) << "x"; }
};

TEST_F(DataFiles, TheCurrentDirectoryComesBeforeTheDataFolders) {
    touch(root / "data" / "both.wav");
    touch(root / "here" / "both.wav");
    touch(root / "data" / "only.wav");
    EXPECT_EQ(platform::find_data_file("both.wav"), fs::path("both.wav"));
    EXPECT_EQ(platform::find_data_file("only.wav"), root / "data" / "only.wav");
    EXPECT_EQ(platform::find_data_file("none.wav"), std::nullopt);
}

TEST_F(DataFiles, NamesWithADirectoryPartAreRefused) {
    touch(root / "secret.wav");
    fs::create_directories(root / "data" / "sub");
    touch(root / "data" / "sub" / "deep.wav");
    for (const char* name : {"../secret.wav", "..", ".", "", "sub/deep.wav", "/etc/hostname", "sub\\deep.wav",
                             "data/../only.wav"}) {
        EXPECT_EQ(platform::find_data_file(name), std::nullopt) << name;
    }
    EXPECT_EQ(platform::find_data_file("sub"), std::nullopt);   // a folder is no file
}

TEST_F(DataFiles, AFoundCueIsPlayedAndAMissingOneIsSilence) {
    touch(root / "data" / "bang.wav");
    platform::play_cue("bang.wav");
    platform::play_cue("thunder.wav");
    EXPECT_EQ(fake.played, std::vector<fs::path>{root / "data" / "bang.wav"});
    EXPECT_EQ(fake.events(), (std::vector<std::string>{"cue bang.wav", "cue thunder.wav"}));
}

TEST(DefaultDataFolders, IncludeTheDataFolderBesideTheExecutable) {
    const fs::path data = fs::read_symlink("/proc/self/exe").parent_path() / "data";
    const std::string name = "lavorel-probe-" + std::to_string(::getpid()) + ".wav";
    fs::create_directories(data);
    std::ofstream(data / name) << "x";
    platform::add_default_data_folders();
    EXPECT_EQ(platform::find_data_file(name), data / name);
    fs::remove(data / name);
}

}  // namespace
