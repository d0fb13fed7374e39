// The programs' output files: one that cannot be written is status 73 and what stood at the path stays.
#include <pwd.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <optional>
#include <utility>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/cannot_run.h"
#include "tests/support/child_process.h"
#include "tests/support/files.h"
#include "tests/support/scratch_folder.h"
#include "tests/reliability/program_run.h"

namespace {

namespace fs = std::filesystem;

// Runs lavorel-headless and lavorel-picture as child processes against outputs they cannot write,
// and checks for status 73, the exact message on standard error and an untouched target. The first
// test puts device nodes at the output paths. The other two share OutputsThatFail: output_cases
// builds the same three commands for given paths and a reason, and expect_refused runs them and
// compares contents, owner, mode and folder listing before and after. What blocks the write
// differs: a filled tmpfs, or file ownership and modes met by an unprivileged user.
const std::string bin = LAVOREL_BINARY_DIR "/bin/";

using OutputFiles = test_support::ScratchFolderTest;

// The nodes carry the exact names the programs will write to. A program that cleaned up by
// deleting its output, or renamed a finished copy over it, would take the node away, which the
// last check catches.
TEST_F(OutputFiles, ADeviceWhereWritesFailIsReportedWith73AndNeverRemoved) {
    // The kernel's "full" device, where every write fails, at each output path.
    const auto make_full = [](const fs::path& at) { return mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; };
    fs::create_directories(folder_ / "shots");
    if (!make_full(folder_ / "full.png") || !make_full(folder_ / "full.bgi") ||
        !make_full(folder_ / "shots" / "0001-title_screen.png")) {
        CANNOT_RUN("cannot make device nodes here (needs root)");
    }
    const std::string picture = LAVOREL_BINARY_DIR "/bin/data/deer.bgi";
    // Input for the encode case below, made first so that a missing picture is not mistaken for a
    // failed output.
    ASSERT_EQ(reliability::run_program({bin + "lavorel-picture", "decode", picture, "deer.png"}, folder_).status, 0);
    struct Case {
        std::vector<std::string> arguments;
        fs::path device;
        std::string message;
    };
    const Case cases[] = {
        {{bin + "lavorel-picture", "decode", picture, "full.png"},
         "full.png",
         "lavorel-picture: cannot write full.png: No space left on device\n"},
        {{bin + "lavorel-picture", "encode", "deer.png", "full.bgi"},
         "full.bgi",
         "lavorel-picture: cannot write full.bgi: No space left on device\n"},
        {{bin + "lavorel-headless", "--scene", "title_screen", "--keys", "x", "--shots", "shots"},
         "shots/0001-title_screen.png",
         "lavorel-headless: cannot write shots/0001-title_screen.png: No space left on device\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments[1]);
        const auto finished = reliability::run_program(c.arguments, folder_);
        EXPECT_EQ(finished.status, 73);
        EXPECT_EQ(finished.error_output, c.message);
        EXPECT_TRUE(fs::is_character_file(folder_ / c.device));
    }
}

// A full disk and another user need root (a tmpfs, setuid); CI runs as root.
#define REQUIRE_ROOT()                                                          \
    do {                                                                        \
        if (::geteuid() != 0) CANNOT_RUN("needs root (a tmpfs, another user)"); \
    } while (false)

// Sorted because a directory iterator promises no order; two listings are equal when the same
// names, repeats included, are there.
std::vector<std::string> names_in(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// What each output case runs, and the file it must leave as it was.
struct OutputCase {
    std::vector<std::string> arguments;
    std::string target;
    std::string message;
};

// The paths are relative to the folder the children run in, and `shots` is a folder: "full/shots"
// gives the target "full/shots/0001-title_screen.png". The encode case reads deer.png, which the
// fixture's SetUp makes.
std::vector<OutputCase> output_cases(const std::string& log, const std::string& shots, const std::string& bgi,
                                     const std::string& reason) {
    return {
        {{bin + "lavorel-headless", "--scene", "title_screen", "--keys", "x", "--log", log},
         log,
         "lavorel-headless: cannot write the log file " + log + ": " + reason + "\n"},
        // The whole lesson, which would take many snapshots: it stops at the first.
        {{bin + "lavorel-headless", "--keys", std::string(40, ' '), "--shots", shots},
         shots + "/0001-title_screen.png",
         "lavorel-headless: cannot write " + shots + "/0001-title_screen.png: " + reason + "\n"},
        {{bin + "lavorel-picture", "encode", "deer.png", bgi},
         bgi,
         "lavorel-picture: cannot write " + bgi + ": " + reason + "\n"},
    };
}

class OutputsThatFail : public test_support::ScratchFolderTest {
protected:
    void SetUp() override {
        // Mode 0755: the unprivileged user of the last test must be able to enter this folder, yet
        // cannot create files directly in it.
        fs::permissions(folder_, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                     fs::perms::others_read | fs::perms::others_exec);
        const std::string picture = LAVOREL_BINARY_DIR "/bin/data/deer.bgi";
        ASSERT_EQ(reliability::run_program({bin + "lavorel-picture", "decode", picture, "deer.png"}, folder_).status,
                  0);
        // Mode 0644, or the encode case run as another user could fail on its input rather than on
        // its output.
        fs::permissions(folder_ / "deer.png", fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                                  fs::perms::others_read);
        // A log of an earlier run, 13,893 bytes, and an earlier snapshot and picture.
        for (int i = 0; old_log_.size() < 13893; ++i) old_log_ += std::to_string(i * 250) + " wait key\n";
        old_log_.resize(13893);
    }

    // Runs each case, as `user` if given, and checks that it ends with 73,
    // says why and leaves its target byte for byte as it stood.
    void expect_refused(const std::vector<OutputCase>& cases, const std::optional<std::pair<uid_t, gid_t>>& user) {
        for (const auto& c : cases) {
            SCOPED_TRACE(c.target);
            const std::string before = test_support::read_text(folder_ / c.target);
            struct stat old_status {};
            ASSERT_EQ(::stat((folder_ / c.target).c_str(), &old_status), 0);
            // Taken before the child's error file exists and compared only after that file is
            // removed; moving either step would make the listings differ by the test's own file.
            const auto listed = names_in(folder_);
            test_support::ChildOptions options = test_support::ChildOptions().in(folder_).errors_to(folder_ / "err");
            if (user) options.as_user(user->first, user->second);
            const auto ended = test_support::run_child(c.arguments, options);
            EXPECT_EQ(ended.status, 73);
            EXPECT_EQ(test_support::read_text(folder_ / "err"), c.message);
            fs::remove(folder_ / "err");
            EXPECT_EQ(test_support::read_text(folder_ / c.target), before);
            struct stat status {};
            ASSERT_EQ(::stat((folder_ / c.target).c_str(), &status), 0);
            EXPECT_EQ(status.st_uid, old_status.st_uid);
            EXPECT_EQ(status.st_mode, old_status.st_mode);
            EXPECT_EQ(names_in(folder_), listed) << "a copy left behind, or a file written after the failure";
        }
    }

    std::string old_log_;
};

// The old files take up room on the full disk themselves: 13,893 bytes need four 4096-byte pages.
// A program that emptied the old log before writing would free them and might then succeed, which
// the status and the contents would both show.
TEST_F(OutputsThatFail, OntoAFullDiskEachLeavesWhatStoodThereByteForByte) {
    REQUIRE_ROOT();
    // A mount namespace of this test's own: the tmpfs goes when it ends.
    ASSERT_EQ(::unshare(CLONE_NEWNS), 0);
    // A new namespace inherits the propagation of the old one, so where mounts are shared the
    // tmpfs would also appear outside. Making the whole tree private first keeps it in here.
    ASSERT_EQ(::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr), 0);
    fs::create_directories(folder_ / "full");
    ASSERT_EQ(::mount("tmpfs", (folder_ / "full").c_str(), "tmpfs", 0, "size=256k"), 0);
    // Order matters: made before the mount, these would be hidden under it, and made after the
    // filler they would find no room.
    fs::create_directories(folder_ / "full/shots");
    test_support::write_text(folder_ / "full/old.log", old_log_);
    test_support::write_text(folder_ / "full/shots/0001-title_screen.png", "an earlier snapshot");
    test_support::write_text(folder_ / "full/old.bgi", "an earlier picture");
    {
        // Writes blocks until one fails; 256k holds at most 64 of them. The inner scope closes the
        // stream, and the file stays to hold the space.
        std::ofstream filler(folder_ / "full/filler", std::ios::binary);
        const std::string block(4096, 'f');
        while (filler.write(block.data(), block.size())) {
        }
    }
    // deer.png and the child's error file lie in folder_ itself, outside the tmpfs, so the input
    // can be read and the message still written. With no user given, lack of space is what stops
    // the write, not permissions.
    expect_refused(output_cases("full/old.log", "full/shots", "full/old.bgi", "No space left on device"), std::nullopt);
}

TEST_F(OutputsThatFail, AnUnprivilegedUserCannotReplaceAReadOnlyOrAnotherUsersFile) {
    REQUIRE_ROOT();
    const passwd* nobody = ::getpwnam("nobody");
    ASSERT_NE(nobody, nullptr) << "the user nobody";
    // The group is nobody's own each time, so on root's files the group bits decide: 0644 lets
    // nobody read but not write, 0666 lets it write.
    const auto give = [&](const fs::path& path, uid_t uid, fs::perms mode) {
        ASSERT_EQ(::chown((folder_ / path).c_str(), uid, nobody->pw_gid), 0);
        fs::permissions(folder_ / path, mode);
    };
    const auto rwx = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read |
                     fs::perms::others_exec;
    const auto read_only = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    const auto rw_r = read_only | fs::perms::owner_write;
    // Folders nobody may write in, so only the files themselves stand in the way: its own
    // read-only ones, root's 0644 ones (as a shell's `>` refuses both), and root's 0666
    // ones, which a new copy renamed over them would take from root.
    struct Kind {
        const char* name;
        uid_t owner;
        fs::perms mode;
        const char* reason;
    };
    // In a folder it owns, nobody may rename a new file over these, since rename asks for write
    // permission on the folder and not on the file. A program that replaces by renaming must
    // therefore look at the target first. For "open" even a plain open for writing would work, so
    // the expected reason is the program's own text, not a system error.
    const Kind kinds[] = {
        {"ro", nobody->pw_uid, read_only, "Permission denied"},
        {"root", 0, rw_r, "Permission denied"},
        {"open", 0, rw_r | fs::perms::group_write | fs::perms::others_write, "the file belongs to another user"},
    };
    fs::create_directories(folder_ / "mine");
    give("mine", nobody->pw_uid, rwx);
    for (const Kind& kind : kinds) {
        const std::string name = kind.name;
        const std::string shots = "mine/shots_" + name;
        fs::create_directories(folder_ / shots);
        give(shots, nobody->pw_uid, rwx);
        for (const std::string& file :
             {"mine/" + name + ".log", "mine/" + name + ".bgi", shots + "/0001-title_screen.png"}) {
            test_support::write_text(folder_ / file, old_log_);
            give(file, kind.owner, kind.mode);
        }
        expect_refused(output_cases("mine/" + name + ".log", shots, "mine/" + name + ".bgi", kind.reason),
                       std::pair<uid_t, gid_t>{nobody->pw_uid, nobody->pw_gid});
    }

    // A file of nobody's own is replaced whole, its mode and owner kept.
    test_support::write_text(folder_ / "mine/own.log", old_log_);
    // 0640 differs from the 0644 a new file commonly gets under umask 022, so a replacement that
    // did not keep the mode would show.
    give("mine/own.log", nobody->pw_uid, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    const auto ended = test_support::run_child(
        {bin + "lavorel-headless", "--scene", "title_screen", "--keys", "x", "--log", "mine/own.log"},
        test_support::ChildOptions().in(folder_).as_user(nobody->pw_uid, nobody->pw_gid));
    EXPECT_EQ(ended.status, 0);
    EXPECT_NE(test_support::read_text(folder_ / "mine/own.log"), old_log_);
    struct stat status {};
    ASSERT_EQ(::stat((folder_ / "mine/own.log").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, nobody->pw_uid);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

}  // namespace
