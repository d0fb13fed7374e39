// The programs' output files: one that cannot be written is status 73 and what stood at the path stays.
#include <sys/stat.h>
#include <sys/sysmacros.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_folder.h"
#include "tests/reliability/program_run.h"

namespace {

namespace fs = std::filesystem;

const std::string bin = LAVOREL_BINARY_DIR "/bin/";

using OutputFiles = test_support::ScratchFolderTest;

TEST_F(OutputFiles, ADeviceWhereWritesFailIsReportedWith73AndNeverRemoved) {
    // The kernel's "full" device, where every write fails, at each output path.
    const auto make_full = [](const fs::path& at) { return mknod(at.c_str(), S_IFCHR | 0666, makedev(1, 7)) == 0; };
    // mknod makes no parent directories, so shots must exist before its device node can.
    fs::create_directories(folder_ / "shots");
    // The first node that cannot be made skips the whole test, as each case below needs its own.
    if (!make_full(folder_ / "full.png") || !make_full(folder_ / "full.bgi") ||
        !make_full(folder_ / "shots" / "0001-title_screen.png")) {
        GTEST_SKIP() << "cannot make device nodes here (needs root)";
    }
    const std::string picture = LAVOREL_BINARY_DIR "/bin/data/deer.bgi";
    // Makes the deer.png that the encode case reads, and shows that decoding to an ordinary file
    // works, so a 73 below comes from the device.
    ASSERT_EQ(reliability::run_program({bin + "lavorel-picture", "decode", picture, "deer.png"}, folder_).status, 0);
    // The device path is relative to folder_, where each program runs, and the message is the
    // whole of standard error, so an extra line fails the case.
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
        // The second argument tells the cases apart: decode, encode or --scene.
        SCOPED_TRACE(c.arguments[1]);
        const auto finished = reliability::run_program(c.arguments, folder_);
        EXPECT_EQ(finished.status, 73);
        EXPECT_EQ(finished.error_output, c.message);
        // Deleting the node, or renaming a finished regular file over it, would both make this
        // false, even with the right status and message.
        EXPECT_TRUE(fs::is_character_file(folder_ / c.device));
    }
}

}  // namespace
