// Output files: a failed write never takes away what stood at the path.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "base/file_output.h"
#include "tests/support/cannot_run.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::uint8_t> bytes_of(const std::string& text) { return {text.begin(), text.end()}; }

// The names in the folder, so a copy left behind shows.
std::vector<std::string> names_in(const fs::path& folder) {
    // Directory order is unspecified, so the names are sorted before being compared with a literal
    // list.
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// Every write of more than `bytes` to a file fails (EFBIG), for one scope.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &old_);
        // Going over the limit raises SIGXFSZ, which by default ends the process. Once ignored, it
        // lets the write return EFBIG instead, so this comes before the limit drops.
        old_signal_ = signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        // Only the soft limit drops. The hard limit stays, so the destructor can raise the soft
        // one again without privileges.
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        // The limit goes up before the old signal action returns, so at no moment can a long write
        // end the process.
        setrlimit(RLIMIT_FSIZE, &old_);
        signal(SIGXFSZ, old_signal_);
    }

private:
    rlimit old_{};
    sighandler_t old_signal_;
};

using OutputFile = test_support::ScratchFolderTest;

TEST_F(OutputFile, WritesANewFileOrReplacesAnOldOneWholeKeepingItsPermissionsAndLinks) {
    const auto file = folder_ / "out.png";
    ASSERT_TRUE(base::write_whole_file(file, bytes_of("first")));
    EXPECT_EQ(test_support::read_text(file), "first");

    // 0640 differs from the 0644 a new file usually gets, so a writer that swaps in a new file
    // without carrying the mode over fails the check below.
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    fs::create_symlink("out.png", folder_ / "link.png");
    ASSERT_TRUE(base::write_whole_file(folder_ / "link.png", bytes_of("second")));
    // Renaming a new file over the given path would turn the link into a regular file and leave
    // out.png holding "first".
    EXPECT_TRUE(fs::is_symlink(folder_ / "link.png"));
    EXPECT_EQ(test_support::read_text(file), "second");
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"link.png", "out.png"}));
}

TEST_F(OutputFile, AWriteThatFailsLeavesThePathAsItWas) {
    const std::string big(64 * 1024, 'x');
    // The temporary stream closes at the end of this statement, so the text is in the file before
    // the limit applies.
    std::ofstream(folder_ / "old.png") << "the old picture";
    fs::create_directories(folder_ / "a_folder");
    {
        // The limit of 1024 bytes is far below the 64 KiB to be written. It covers the whole
        // process, so its scope ends before the other checks.
        const FileSizeLimit limit(1024);
        const auto replacing = base::write_whole_file(folder_ / "old.png", bytes_of(big));
        ASSERT_FALSE(replacing);
        EXPECT_EQ(replacing.reason(), "File too large");
        const auto creating = base::write_whole_file(folder_ / "new.png", bytes_of(big));
        ASSERT_FALSE(creating);
    }
    EXPECT_EQ(test_support::read_text(folder_ / "old.png"), "the old picture");
    // The limit is lifted here, so this one-byte write fails because its target is a folder, and
    // the later one because its parent folder does not exist.
    EXPECT_FALSE(base::write_whole_file(folder_ / "a_folder", bytes_of("x")));
    EXPECT_TRUE(fs::is_directory(folder_ / "a_folder"));
    EXPECT_FALSE(base::write_whole_file(folder_ / "no_folder" / "x.png", bytes_of("x")));
    // Nothing made by a failed write is left: no new file, no half copy.
    EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"a_folder", "old.png"}));
}

TEST_F(OutputFile, ADeviceAtThePathIsWrittenIntoAndNeverRemoved) {
    // The kernel's "full" device (every write fails) and "null" (every write succeeds), made here.
    const auto full = folder_ / "full";
    const auto null = folder_ / "null";
    if (mknod(full.c_str(), S_IFCHR | 0666, makedev(1, 7)) != 0 ||
        mknod(null.c_str(), S_IFCHR | 0666, makedev(1, 3)) != 0) {
        CANNOT_RUN("cannot make device nodes here (needs root)");
    }
    const auto failed = base::write_whole_file(full, bytes_of("a picture"));
    ASSERT_FALSE(failed);
    EXPECT_EQ(failed.reason(), "No space left on device");
    // A writer that put a regular file in the device's place, or deleted the path after the error,
    // would fail here.
    EXPECT_TRUE(fs::is_character_file(full));
    EXPECT_TRUE(base::write_whole_file(null, bytes_of("a picture")));
    EXPECT_TRUE(fs::is_character_file(null));
    EXPECT_EQ(names_in(folder_), (std::vector<std::string>{"full", "null"}));
}

}  // namespace
