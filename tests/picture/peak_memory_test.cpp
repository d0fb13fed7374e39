// How much memory a full-screen picture load holds at once: one band, not the picture.
#include <gtest/gtest.h>

#include <cstddef>

// The count is of every new and new[] of this test program, the loader's blocks included.
#include "tests/support/heap.h"
#include "tests/picture/picture_test_support.h"

namespace {

using picture_test::LoaderTest;

TEST_F(LoaderTest, FullScreenLoadHoldsOneBandAtATime) {
    picture_test::write_file("full.bgi", picture_test::picture_bytes(picture_test::patterned_image(640, 480)));
    test_heap::restart_peak();
    const std::size_t before = test_heap::live_bytes();
    const int status = show("full.bgi", 0);
    const std::size_t peak_bytes = test_heap::peak_bytes() - before;
    ASSERT_EQ(status, -1);

    const std::size_t band = picture_file::block_size(640, 97);  // 31046 bytes
    EXPECT_GE(peak_bytes, band);
    // Besides the band only a file name and a few words; a second band or the
    // whole picture (153 KB) would show here.
    EXPECT_LT(peak_bytes, band + 1024) << "peak " << peak_bytes << " bytes";
    RecordProperty("peak_bytes", static_cast<int>(peak_bytes));
}

}  // namespace
