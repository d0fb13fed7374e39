// How much memory a full-screen picture load holds at once: one band, not the picture.
#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>

#include "tests/picture/picture_test_support.h"

namespace {

// Bytes handed out by operator new while counting, and the most held at once.
bool counting = false;
std::size_t live_bytes = 0;
std::size_t peak_bytes = 0;

}  // namespace

// Every new and new[] of this test program comes here, the loader's blocks included.
void* operator new(std::size_t size) {
    void* memory = std::malloc(size ? size : 1);
    if (!memory) throw std::bad_alloc();
    if (counting) {
        live_bytes += malloc_usable_size(memory);
        peak_bytes = std::max(peak_bytes, live_bytes);
    }
    return memory;
}

void operator delete(void* memory) noexcept {
    if (memory && counting) live_bytes -= std::min(live_bytes, malloc_usable_size(memory));
    std::free(memory);
}

void operator delete(void* memory, std::size_t) noexcept { operator delete(memory); }

// The array and no-throw forms, which a sanitizer's runtime would otherwise keep for itself.
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
void* operator new[](std::size_t size, const std::nothrow_t& nothrow) noexcept {
    return operator new(size, nothrow);
}
void operator delete[](void* memory) noexcept { operator delete(memory); }
void operator delete[](void* memory, std::size_t) noexcept { operator delete(memory); }
void operator delete(void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }
void operator delete[](void* memory, const std::nothrow_t&) noexcept { operator delete(memory); }

namespace {

using picture_test::LoaderTest;

TEST_F(LoaderTest, FullScreenLoadHoldsOneBandAtATime) {
    picture_test::write_file("full.bgi",
                             picture_test::picture_bytes(picture_test::patterned_image(640, 480)));
    live_bytes = peak_bytes = 0;
    counting = true;
    const int status = show("full.bgi", 0);
    counting = false;
    ASSERT_EQ(status, -1);

    const std::size_t band = picture_file::block_size(640, 97);   // 31046 bytes
    EXPECT_GE(peak_bytes, band);
    // Besides the band only a file name and a few words; a second band or the
    // whole picture (153 KB) would show here.
    EXPECT_LT(peak_bytes, band + 1024) << "peak " << peak_bytes << " bytes";
    RecordProperty("peak_bytes", static_cast<int>(peak_bytes));
}

}  // namespace
