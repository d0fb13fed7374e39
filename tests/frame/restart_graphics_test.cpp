// Tests of restart_graphics: after a picture, the default palette, a blank screen and default settings.
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "lesson/lesson.h"
#include "picture/picture_file.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"
#include "platform/screen.h"
#include "tests/support/scratch_folder.h"

namespace {

using test_support::Session;

// Each test in its own empty current directory, where ShowBGI looks first.
class RestartGraphics : public test_support::ScratchFolderTest {
protected:
    void SetUp() override { scratch_.enter(); }
    Session session;
};

TEST_F(RestartGraphics, PictureSceneEndsWithTheDefaultPaletteAndSettings) {
    std::array<std::uint8_t, 16> hardware{};
    // Sixteen different values, 63 down to 48, so an entry loaded into the wrong place shows up in
    // the comparison.
    for (int i = 0; i < 16; ++i) hardware[i] = static_cast<std::uint8_t>(63 - i);
    const std::vector<std::uint8_t> pixels(40 * 30, 9);
    const auto written = picture_file::write_picture("test.bgi", 40, 30, pixels, picture_file::full_palette(hardware));
    ASSERT_TRUE(written) << written.reason();

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    picture_name = "test.bgi";
    // The picture's first row lands on screen row 10, which is why the pixel checks read (0, 10).
    picture_top = 10;
    ShowBGI();
    // A reference, so the checks after the restart read the screen as it is then.
    const auto& screen = session.screen();
    // These two assertions prove that the picture changed palette and pixels; otherwise the checks
    // after the restart could pass on an untouched screen.
    ASSERT_EQ(screen.palette, hardware);
    ASSERT_EQ(screen.at(0, 10), 9);
    // Colour and font move off their defaults to give the restart something to undo.
    setcolor(YELLOW);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);

    restart_graphics();
    EXPECT_EQ(screen.palette, platform::default_palette);
    EXPECT_EQ(screen.at(0, 10), 0);
    EXPECT_EQ(getcolor(), WHITE);
    // Height 8 is the default font at size 1.
    EXPECT_EQ(textheight("H"), 8);
    EXPECT_EQ(session.find_events("graphics "),
              (std::vector<std::string>{"graphics open", "graphics close", "graphics open"}));
}

TEST_F(RestartGraphics, KeepsTheDriverAndModeTheFirstOpenDetected) {
    // The empty routine is enough, because run_single_routine itself opens graphics and so fills
    // in the driver and mode.
    EXPECT_EQ(run_single_routine([] {}), 0);
    EXPECT_EQ(graph_driver, VGA);
    EXPECT_EQ(graph_mode, VGAHI);
    restart_graphics();
    EXPECT_EQ(graph_driver, VGA);
    EXPECT_EQ(graph_mode, VGAHI);
}

}  // namespace
