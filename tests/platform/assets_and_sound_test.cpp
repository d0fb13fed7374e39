// Finding data files and playing sound cues: plain names only, the current directory first, a language's variant first in each place.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "platform/assets.h"
#include "graphics/sound.h"
#include "tests/platform/platform_test.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder holding `here/` (made the current directory), `data/` and
// `share/`, the two data folders in the order main adds them.
class DataFiles : public PlatformTest {
protected:
    // Optional, so that the folder is made in SetUp and can be given up in TearDown at a chosen
    // moment, after the current directory has moved out of it.
    std::optional<test_support::ScratchFolder> scratch;
    fs::path root;
    fs::path previous;

    void SetUp() override {
        PlatformTest::SetUp();
        scratch.emplace("assets");
        root = scratch->path();
        fs::create_directories(root / "here");
        fs::create_directories(root / "data");
        fs::create_directories(root / "share");
        // Must be read before the change of directory below, since TearDown goes back to it.
        previous = fs::current_path();
        fs::current_path(root / "here");
        // The order of these two calls is the order of the search: a file in data hides one of the
        // same name in share.
        platform::add_data_folder(root / "data");
        platform::add_data_folder(root / "share");
    }
    void TearDown() override {
        // The language would otherwise carry over into the next test, where a variant could be
        // found in place of the plain file.
        ASSERT_TRUE(platform::set_data_language(""));
        // Leave the scratch folder before it is given up, or the process would be left standing in
        // a directory that is gone.
        fs::current_path(previous);
        scratch.reset();
        PlatformTest::TearDown();
    }
    static void touch(const fs::path& file) {
        // Missing parents are made on the way, so a test can name a file such as
        // data/fr/world2.bgi without preparing its folders.
        fs::create_directories(file.parent_path());
        std::ofstream(file) << "x";
    }
};

TEST_F(DataFiles, TheCurrentDirectoryComesBeforeTheDataFolders) {
    touch(root / "data" / "both.wav");
    touch(root / "here" / "both.wav");
    touch(root / "data" / "only.wav");
    // A hit in the current directory comes back as the bare name, while a hit in a data folder
    // carries that folder's path.
    EXPECT_EQ(platform::find_data_file("both.wav"), fs::path("both.wav"));
    EXPECT_EQ(platform::find_data_file("only.wav"), root / "data" / "only.wav");
    EXPECT_EQ(platform::find_data_file("none.wav"), std::nullopt);
}

TEST_F(DataFiles, NamesWithADirectoryPartAreRefused) {
    // This file does exist one level above the current directory, and deep.wav below exists too,
    // so these names are refused for their form and not for want of a file.
    touch(root / "secret.wav");
    fs::create_directories(root / "data" / "sub");
    touch(root / "data" / "sub" / "deep.wav");
    for (const char* name :
         {"../secret.wav", "..", ".", "", "sub/deep.wav", "/etc/hostname", "sub\\deep.wav", "data/../only.wav"}) {
        EXPECT_EQ(platform::find_data_file(name), std::nullopt) << name;
    }
    EXPECT_EQ(platform::find_data_file("sub"), std::nullopt);  // a folder is no file
}

// Files under the scratch root, and what each language finds for "world2.bgi";
// "" is nothing found, "here/..." a path relative to the current directory.
struct LookupCase {
    std::vector<const char*> files;
    const char* french;
    const char* english;
};

TEST_F(DataFiles, ALanguagesVariantComesFirstInEachPlaceAndThePlacesKeepTheirOrder) {
    // The place counts before the language. In the second case here/world2.bgi wins although data
    // and share both have a French file; in the fourth both candidates are in data and the French
    // one wins. The last case has only another language, another name and a variant nested too
    // deep, so nothing is found.
    const LookupCase cases[] = {
        {{"here/fr/world2.bgi", "here/world2.bgi", "data/fr/world2.bgi"}, "here/fr/world2.bgi", "here/world2.bgi"},
        {{"here/world2.bgi", "data/fr/world2.bgi", "share/fr/world2.bgi"}, "here/world2.bgi", "here/world2.bgi"},
        {{"here/fr/world2.bgi", "data/world2.bgi"}, "here/fr/world2.bgi", "data/world2.bgi"},
        {{"data/world2.bgi", "data/fr/world2.bgi", "share/world2.bgi"}, "data/fr/world2.bgi", "data/world2.bgi"},
        {{"data/world2.bgi", "share/fr/world2.bgi"}, "data/world2.bgi", "data/world2.bgi"},
        {{"share/world2.bgi", "share/fr/world2.bgi"}, "share/fr/world2.bgi", "share/world2.bgi"},
        {{"share/world2.bgi"}, "share/world2.bgi", "share/world2.bgi"},
        {{"share/fr/world2.bgi"}, "share/fr/world2.bgi", ""},
        {{"data/de/world2.bgi", "data/fr/gtlakes.bgi", "data/fr/fr/world2.bgi"}, "", ""},
    };
    const auto expected = [&](const char* file) -> std::optional<fs::path> {
        const std::string_view path = file;
        if (path.empty()) return std::nullopt;
        // Drops the five characters of "here/", as hits in the current directory are relative:
        // "here/fr/world2.bgi" is expected as "fr/world2.bgi".
        if (path.starts_with("here/")) return fs::path(path.substr(5));
        return root / path;
    };
    for (const LookupCase& c : cases) {
        std::string files;
        for (const char* file : c.files) {
            touch(root / file);
            files += std::string(file) + " ";
        }
        SCOPED_TRACE(files);
        ASSERT_TRUE(platform::set_data_language("fr"));
        EXPECT_EQ(platform::find_data_file("world2.bgi"), expected(c.french));
        // No language and "en" both mean the plain files, so they share one expected result.
        for (const char* english : {"", "en"}) {
            ASSERT_TRUE(platform::set_data_language(english));
            EXPECT_EQ(platform::find_data_file("world2.bgi"), expected(c.english)) << "language " << english;
        }
        // Emptied, not removed: "here" is the current directory.
        for (const char* place : {"here", "data", "share"})
            for (const auto& entry : fs::directory_iterator(root / place)) fs::remove_all(entry.path());
    }
}

TEST_F(DataFiles, OnlyAPlainLowercaseLanguageTagIsTaken) {
    touch(root / "data" / "fr" / "world2.bgi");
    touch(root / "data" / "world2.bgi");
    // The code "../secret" would lead from the data folder to this file if it were accepted.
    touch(root / "secret" / "world2.bgi");
    // A valid language is set first, so that each refusal can be seen to leave it in force: the
    // French file must still be the one found, not the plain one.
    ASSERT_TRUE(platform::set_data_language("fr"));
    for (const char* code : {"FR", "Fr", "f", "fr-CA", "fr_FR", "fr.UTF-8", "../secret", "..", ".", "/", "fr/", "/tmp",
                             "fr\\", " fr", "fr ", "fr1", "toolongtag", "français", "C"}) {
        EXPECT_FALSE(platform::set_data_language(code)) << code;
        EXPECT_EQ(platform::find_data_file("world2.bgi"), root / "data" / "fr" / "world2.bgi")
            << "refusing " << code << " changed the language";
    }
    // The length is given because a view made from the bare literal would end at the NUL and be
    // the valid "fr". All four characters have to be looked at.
    EXPECT_FALSE(platform::set_data_language(std::string_view("fr\0x", 4)));
    // A well-formed tag is accepted even when no folder exists for it, and the search then falls
    // back to the plain file.
    ASSERT_TRUE(platform::set_data_language("oc"));
    EXPECT_EQ(platform::find_data_file("world2.bgi"), root / "data" / "world2.bgi") << "no Occitan variant";
    // The name asked for is still checked with a language set.
    ASSERT_TRUE(platform::set_data_language("fr"));
    for (const char* name : {"fr/world2.bgi", "../fr/world2.bgi", "..", ""})
        EXPECT_EQ(platform::find_data_file(name), std::nullopt) << name;
}

TEST_F(DataFiles, AFoundCueIsPlayedAndAMissingOneIsSilence) {
    touch(root / "data" / "bang.wav");
    graphics::play_cue("bang.wav");
    graphics::play_cue("thunder.wav");
    EXPECT_EQ(fake.played, std::vector<fs::path>{root / "data" / "bang.wav"});
    // Both cues are recorded under the name asked for, found or not, so the event log doesn't
    // depend on which sound files are installed.
    EXPECT_EQ(fake.find_events(), (std::vector<std::string>{"cue bang.wav", "cue thunder.wav"}));
}

TEST(DefaultDataFolders, IncludeTheDataFolderBesideTheExecutable) {
    // On Linux this link points to the running program, which gives its folder whatever the
    // current directory is.
    const fs::path data = fs::read_symlink("/proc/self/exe").parent_path() / "data";
    // The process number keeps test runs going on at the same time from using, or removing, each
    // other's file.
    const std::string name = "lavorel-probe-" + std::to_string(::getpid()) + ".wav";
    fs::create_directories(data);
    std::ofstream(data / name) << "x";
    platform::add_default_data_folders();
    EXPECT_EQ(platform::find_data_file(name), data / name);
    // Only the probe file is removed. The data folder stays, as it may have been there before with
    // other files in it.
    fs::remove(data / name);
}

}  // namespace
