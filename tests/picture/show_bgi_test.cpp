// ShowBGI: where blocks and bands land, the palette, file lookup and the out-of-heap end.
#include <algorithm>
#include <array>
#include <vector>

#include <gtest/gtest.h>

#include "frame/image_block.h"
#include "frame/picture.h"
#include "platform/assets.h"
#include "graphics/graphics.h"
#include "graphics/graphics_state.h"
#include "platform/screen.h"
#include "tests/picture/picture_test_support.h"

namespace {

using picture_file::Image;
using picture_test::LoaderTest;
using picture_test::patterned_image;
using picture_test::picture_bytes;
using picture_test::write_file;

// A picture file whose block k is all colour k + 1, rows below the picture
// included, so the screen shows exactly where each block went.
std::vector<std::uint8_t> striped_bytes(int width, int height) {
    // The header keeps the picture's last column and row, not its size, so a width of 80 is stored
    // as 79.
    picture_file::Header header;
    header.right = static_cast<std::int16_t>(width - 1);
    header.bottom = static_cast<std::int16_t>(height - 1);
    const picture_file::Layout layout = picture_file::layout_of(header);
    const auto start = picture_file::format_header(header);
    std::vector<std::uint8_t> bytes(start.begin(), start.end());
    // The blocks carry the colours 1 to 5 at most in the cases below, so none can be mistaken for
    // the WHITE background. Each is packed with its full block_rows, the last one too: five blocks
    // of 57 rows make 285 rows for a picture of 282.
    for (int k = 0; k < layout.blocks; ++k) {
        const std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * layout.block_rows,
                                               static_cast<std::uint8_t>(k + 1));
        const auto block = picture_file::pack_block(width, layout.block_rows, pixels);
        bytes.insert(bytes.end(), block.begin(), block.end());
    }
    return bytes;
}

void fill_screen(int colour) {
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, platform::screen_width - 1, platform::screen_height - 1);
}

// Reads one screen column from top to bottom, one entry per row, so that a whole column can be
// compared with a vector built from the expected bands.
std::vector<int> column_colours(int x) {
    std::vector<int> colours;
    for (int y = 0; y < platform::screen_height; ++y) colours.push_back(platform::screen().at(x, y));
    return colours;
}

struct Placement {
    int width, height, top;
    int blocks;
    // Rows are counted from the top of the screen, with the picture's own top already added: 300
    // rows shown at 100 begin at 100, 161, 222 and so on.
    std::vector<int> rows;  // screen rows where the blocks' tops land
    int block_rows;
};

TEST_F(LoaderTest, BlocksAndBandsLandWhereTheyBelong) {
    // A picture of 281 rows comes in one block and one of 282 in five. The five-block cases have a
    // fifth of the height, rounded down, plus one row per block: 480 / 5 + 1 = 97.
    const Placement cases[] = {
        {80, 281, 0, 1, {0}, 281},
        {100, 282, 0, 5, {0, 57, 114, 171, 228}, 57},
        {640, 480, 0, 5, {0, 97, 194, 291, 388}, 97},  // the last band clipped at row 479
        {50, 300, 100, 5, {100, 161, 222, 283, 344}, 61},
        {30, 40, 450, 1, {450}, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + " x " + std::to_string(c.height) + " at " + std::to_string(c.top));
        write_file("striped.bgi", striped_bytes(c.width, c.height));
        fill_screen(WHITE);
        // The helper gives -1 when the picture was shown. Other values are exit statuses: 2 for a
        // file that can't be used, 12 for running out of heap.
        ASSERT_EQ(show("striped.bgi", c.top), -1);

        std::vector<int> expected(platform::screen_height, WHITE);
        for (int k = 0; k < c.blocks; ++k) {
            // A band stops at the screen's edge: the last block of the 480-row picture would end
            // at 388 + 97 = 485 and is cut to 480, and 40 rows from 450 are cut to 30.
            const int end = std::min(c.rows[k] + c.block_rows, platform::screen_height);
            std::fill(expected.begin() + c.rows[k], expected.begin() + end, k + 1);
        }
        // Only the first and last columns of the picture are read. Each block has a single colour,
        // so a wrong row shows up in both, and a wrong width in the last one or in the column just
        // beyond.
        EXPECT_EQ(column_colours(0), expected);
        EXPECT_EQ(column_colours(c.width - 1), expected);
        // A picture 640 wide leaves no column to its right, and reading column 640 would be off
        // the screen.
        if (c.width < platform::screen_width) {
            EXPECT_EQ(column_colours(c.width), std::vector<int>(platform::screen_height, WHITE));
        }

        // One allocation per block: with one fewer to be had the load runs out of heap.
        fail_allocations_after(c.blocks);
        EXPECT_EQ(show("striped.bgi", c.top), -1);
        // The out-of-heap end waits for a key, so one has to be queued before the load that is
        // meant to fail.
        backend.keys = {' '};
        fail_allocations_after(c.blocks - 1);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(show("striped.bgi", c.top), 12);
        ::testing::internal::GetCapturedStderr();
        // The limit has to go before the next case, whose first load must succeed.
        fail_allocations_after(-1);
        // Running out of heap closes graphics, so the screen is opened again for the next case to
        // fill and draw on.
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
    }
}

TEST_F(LoaderTest, PixelsArriveWhereverTheDataBegins) {
    // The same picture is stored with its pixel data beginning at byte 27 and at byte 1027. The
    // loader has to follow the offset in the file to find it in both.
    for (const int data_offset : {27, 27 + 1000}) {
        SCOPED_TRACE(data_offset);
        for (const int height : {200, 480}) {
            const Image image = patterned_image(640, height);
            write_file("pattern.bgi", picture_bytes(image, data_offset));
            ASSERT_EQ(show("pattern.bgi", 0), -1);
            const auto& pixels = platform::screen().pixels;
            // A picture as wide as the screen has the same layout in memory as the screen, pixel
            // (x, y) at y * 640 + x, so the two can be compared straight through. For 200 rows
            // that covers the first 128000 screen pixels.
            EXPECT_TRUE(std::equal(image.pixels.begin(), image.pixels.end(), pixels.begin()));
        }
    }
}

TEST_F(LoaderTest, PaletteAppliesItsCountAndKeepsNegativeEntries) {
    struct Case {
        const char* what;
        int count;
        std::array<std::int8_t, 16> entries;
        std::array<std::uint8_t, 16> expected;
    };
    // An entry is applied when its index is below the count and its value isn't negative.
    // Otherwise the colour keeps its default: with a count of 4, index 2 holds -1 and stays 2, and
    // the 40s from index 4 on are passed over. A count of 200 acts as 16.
    const Case cases[] = {
        {"four entries",
         4,
         {10, 11, -1, 13, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40, 40},
         {10, 11, 2, 13, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63}},
        {"all but one",
         16,
         {9, 9, 9, 9, 9, 9, -1, 9, 9, 9, 9, 9, 9, 9, 9, -128},
         {9, 9, 9, 9, 9, 9, 20, 9, 9, 9, 9, 9, 9, 9, 9, 63}},
        {"count above 16",
         200,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}},
        {"none", 0, {33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33, 33}, platform::default_palette},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Image image = patterned_image(8, 8);
        image.palette.count = static_cast<std::uint8_t>(c.count);
        image.palette.entries = c.entries;
        write_file("palette.bgi", picture_bytes(image));
        int driver = DETECT, mode = 0;
        // Opening graphics again brings back the default palette. Without it the last case, which
        // applies no entries, would still find 1 to 16 from the case before.
        initgraph(&driver, &mode, "");
        ASSERT_EQ(show("palette.bgi", 0), -1);
        EXPECT_EQ(platform::screen().palette, c.expected);
    }
}

TEST_F(LoaderTest, SecondPictureReplacesThePaletteOverTheFirstPixels) {
    const Image first = patterned_image(640, 480);
    Image second = patterned_image(16, 16);
    second.palette = picture_test::distinct_palette(7);
    write_file("first.bgi", picture_bytes(first));
    write_file("second.bgi", picture_bytes(second));
    ASSERT_EQ(show("first.bgi", 0), -1);
    ASSERT_EQ(show("second.bgi", 100), -1);

    // File entries are signed and the screen's are unsigned, so they are copied into an array of
    // the screen's type before comparing.
    std::array<std::uint8_t, 16> second_palette{};
    std::copy(second.palette.entries.begin(), second.palette.entries.end(), second_palette.begin());
    EXPECT_EQ(platform::screen().palette, second_palette);
    // The second picture covers 16 x 16 pixels from row 100, so (5, 5) still belongs to the first.
    // The palette holds for the whole screen, but the colour numbers stored in the pixels stay as
    // they were.
    EXPECT_EQ(platform::screen().at(5, 5), first.pixels[5 * 640 + 5]);
    // Screen row 105 is row 5 of the second picture, so its pixel is number 5 * 16 + 5 = 85.
    EXPECT_EQ(platform::screen().at(5, 105), second.pixels[5 * 16 + 5]);
}

TEST_F(LoaderTest, LeavesDrawingSettingsAsTheyWere) {
    write_file("pattern.bgi", picture_bytes(patterned_image(64, 300)));
    // These settings differ from what a freshly opened screen has, so a loader that reset them
    // instead of leaving them alone would be noticed.
    setcolor(LIGHTRED);
    setfillstyle(SOLID_FILL, CYAN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    moveto(12, 34);
    // Plain auto takes a copy, so the load can't change the values it is compared with.
    const auto before = graphics::internal::graphics_state();
    ASSERT_EQ(show("pattern.bgi", 0), -1);
    const auto after = graphics::internal::graphics_state();
    EXPECT_EQ(after.color, before.color);
    EXPECT_EQ(after.fill_pattern, before.fill_pattern);
    EXPECT_EQ(after.fill_color, before.fill_color);
    EXPECT_EQ(after.font, before.font);
    EXPECT_EQ(after.text_size, before.text_size);
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
}

TEST_F(LoaderTest, RecordsEachPictureWithItsRow) {
    write_file("deer.bgi", picture_bytes(patterned_image(10, 10)));
    backend.clear_events();
    ASSERT_EQ(show("deer.bgi", 188), -1);
    EXPECT_EQ(backend.find_events(), std::vector<std::string>{"picture deer.bgi 188"});
}

TEST_F(LoaderTest, LooksInTheCurrentDirectoryThenTheDataFolder) {
    const auto data = folder / "data";
    std::filesystem::create_directories(data);
    platform::add_data_folder(data);
    Image here = patterned_image(4, 4);
    Image there = here;
    // One flat colour marks the data folder's copy, so a single pixel tells which of the two files
    // was loaded.
    std::fill(there.pixels.begin(), there.pixels.end(), 9);
    write_file(data / "map.bgi", picture_bytes(there));

    ASSERT_EQ(show("map.bgi", 0), -1);
    EXPECT_EQ(platform::screen().at(0, 0), 9);
    // The second file appears only now, after the data folder's copy has been shown, and takes
    // over on the next call under the same name.
    write_file("map.bgi", picture_bytes(here));
    ASSERT_EQ(show("map.bgi", 0), -1);
    EXPECT_EQ(platform::screen().at(0, 0), here.pixels[0]);

    // A directory part is never taken, even where such a file exists.
    for (const char* name : {"data/map.bgi", "../map.bgi", "/tmp/map.bgi", ""}) {
        SCOPED_TRACE(name);
        // The absolute path gets a real file, so its refusal can't be put down to the file being
        // absent.
        if (name[0] == '/') write_file(name, picture_bytes(here));
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(show(name, 0), 2);
        EXPECT_NE(::testing::internal::GetCapturedStderr().find("not found in this folder or the data folders"),
                  std::string::npos);
        if (name[0] == '/') std::filesystem::remove(name);
    }
}

TEST_F(LoaderTest, ALanguagesPictureIsShownUnderThePlainNameTheLessonAsked) {
    const auto data = folder / "data";
    std::filesystem::create_directories(data / "fr");
    platform::add_data_folder(data);
    Image english = patterned_image(4, 4);
    Image french = english;
    std::fill(french.pixels.begin(), french.pixels.end(), 12);
    write_file(data / "map.bgi", picture_bytes(english));
    write_file(data / "fr" / "map.bgi", picture_bytes(french));
    // The language outlives the test, and a failed ASSERT returns from the body at once. A
    // destructor puts it back on that path too.
    struct Reset {
        ~Reset() { (void)platform::set_data_language(""); }
    } reset;

    ASSERT_TRUE(platform::set_data_language("fr"));
    backend.clear_events();
    ASSERT_EQ(show("map.bgi", 0), -1);
    EXPECT_EQ(platform::screen().at(0, 0), 12);
    EXPECT_EQ(backend.find_events(), std::vector<std::string>{"picture map.bgi 0"})
        << "the log is the same in every language";

    // A damaged variant is named as the lesson named it.
    write_file(data / "fr" / "map.bgi", std::vector<std::uint8_t>{1, 2, 3});
    ::testing::internal::CaptureStderr();
    // The good English file is still in the data folder, yet the load ends with status 2: a
    // damaged variant is an error and not a reason to fall back.
    EXPECT_EQ(show("map.bgi", 0), 2);
    const std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_TRUE(message.starts_with("ShowBGI> map.bgi: ")) << message;

    ASSERT_TRUE(platform::set_data_language("en"));
    ASSERT_EQ(show("map.bgi", 0), -1);
    // With English chosen the plain file is used again, and the damaged one in fr is no longer
    // looked at.
    EXPECT_EQ(platform::screen().at(0, 0), english.pixels[0]);
}

TEST_F(LoaderTest, OutOfHeapClosesGraphicsSaysSoAndWaitsForAKey) {
    write_file("pattern.bgi", picture_bytes(patterned_image(64, 300)));
    // With 0 the first block already fails. With 3 the fourth does, after three blocks have been
    // obtained, and the ending must be the same.
    for (const int successes : {0, 3}) {
        SCOPED_TRACE(successes);
        backend.clear_events();
        backend.keys = {13};
        fail_allocations_after(successes);
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(show("pattern.bgi", 0), 12);
        EXPECT_EQ(::testing::internal::GetCapturedStderr(),
                  "ShowBGI> Out of heap space.\nShowBGI> Press any key to abort");
        const std::vector<std::string> events = backend.find_events();
        // Guards the step back of four from the end, which needs at least four events.
        ASSERT_GE(events.size(), 4u);
        const std::vector<std::string> tail(events.end() - 4, events.end());
        // Graphics is closed before the wait begins, and only the last four events are compared
        // because others may come before them.
        EXPECT_EQ(tail, (std::vector<std::string>{"graphics close", "accepts any", "wait key", "key 13"}));
        EXPECT_TRUE(backend.keys.empty());
    }
}

}  // namespace
