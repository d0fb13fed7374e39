// Damaged and missing picture files: each fault stops the lesson with status 2 and says what is wrong.
#include <sys/resource.h>

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "platform/screen.h"
#include "tests/picture/picture_test_support.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using picture_test::LoaderTest;
using picture_test::patterned_image;

// Low byte first, negatives in two's complement: -300 is stored as D4 FE. The caller must keep at
// + 1 inside the bytes.
void set_le16(Bytes& bytes, std::size_t at, int value) {
    bytes[at] = static_cast<std::uint8_t>(value);
    bytes[at + 1] = static_cast<std::uint8_t>(value >> 8);
}

// The 64-bit parameter takes both -1, stored as four FF bytes, and 0x7FFFFFFF without loss.
void set_le32(Bytes& bytes, std::size_t at, std::int64_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// 64 x 20 in one block of 6 + 8 * 4 * 20 = 646 bytes; 64 x 300 in five bands of 61 rows.
Bytes one_piece() { return picture_test::picture_bytes(patterned_image(64, 20)); }
// Every band takes its full 1958 bytes, even the last, which needs only 300 - 4 * 61 = 56 rows.
// The file is therefore 27 + 5 * 1958 = 9817 bytes.
Bytes banded() { return picture_test::picture_bytes(patterned_image(64, 300)); }
// 6 + 8 * 4 * 61 = 1958 bytes, the step from one band's start to the next.
const std::size_t band_size = picture_file::block_size(64, 61);

// bytes is a function, so each use damages a fresh picture. reason is the message without the file
// name and full stop, which lets the loader and decoder tests share it.
struct Damage {
    const char* what;
    std::function<Bytes()> bytes;
    const char* reason;
};

// Offsets used below: 2 the palette count, 3 to 18 the palette entries, 19 right, 21 bottom, 23
// the data offset, 27 the first block, which opens with its own right and bottom. Right and bottom
// are one less than width and height, so 63 means 64 columns.
const Damage damages[] = {
    {"empty file", [] { return Bytes{}; }, "0 bytes, less than its 27-byte header"},
    {"header cut short",
     [] {
         auto b = one_piece();
         b.resize(20);
         return b;
     },
     "20 bytes, less than its 27-byte header"},
    {"one byte of image missing",
     [] {
         auto b = banded();
         b.pop_back();
         return b;
     },
     "9816 bytes, less than the 9817 its header promises"},
    {"negative width",
     [] {
         auto b = banded();
         set_le16(b, 19, -1);
         return b;
     },
     "negative size (right -1, bottom 299)"},
    {"negative height",
     [] {
         auto b = one_piece();
         set_le16(b, 21, -300);
         return b;
     },
     "negative size (right 63, bottom -300)"},
    {"wider than the screen",
     [] {
         auto b = banded();
         // The largest right edge that fits is 639; 640 makes the picture 641 wide, one column too
         // many.
         set_le16(b, 19, 640);
         return b;
     },
     "size 641 x 300, larger than the screen's 640 x 480"},
    {"taller than the screen",
     [] {
         auto b = banded();
         set_le16(b, 21, 480);
         return b;
     },
     "size 64 x 481, larger than the screen's 640 x 480"},
    {"one piece reaching 65536 bytes",
     [] {
         auto b = one_piece();
         // 640 x 205 needs 6 + 320 * 205 = 65606 bytes, while 204 rows would need 65286 and stay
         // below the limit. The file still has only 673 bytes, so this reason must be found before
         // the one about missing data.
         set_le16(b, 19, 639);
         set_le16(b, 21, 204);
         return b;
     },
     "one-piece block of 65606 bytes, 65536 or more"},
    {"data offset inside the header",
     [] {
         auto b = one_piece();
         set_le32(b, 23, 5);
         return b;
     },
     "data offset 5 outside the file (27 to 673)"},
    {"negative data offset",
     [] {
         auto b = one_piece();
         set_le32(b, 23, -1);
         return b;
     },
     "data offset -1 outside the file (27 to 673)"},
    {"data offset past the end",
     [] {
         auto b = one_piece();
         // One past the end: 673, the file's length, is still within the range the message gives.
         set_le32(b, 23, 674);
         return b;
     },
     "data offset 674 outside the file (27 to 673)"},
    {"largest data offset",
     [] {
         auto b = one_piece();
         // Adding the block's 646 bytes to this offset would overflow a 32-bit int, so the offset
         // has to be judged by itself first.
         set_le32(b, 23, 0x7FFFFFFF);
         return b;
     },
     "data offset 2147483647 outside the file (27 to 673)"},
    {"data offset leaving too little",
     [] {
         auto b = one_piece();
         // The offset is in range, but 28 + 646 = 674 is one byte more than the file has.
         set_le32(b, 23, 28);
         return b;
     },
     "673 bytes, less than the 674 its header promises"},
    {"block wider than the header",
     [] {
         auto b = one_piece();
         set_le16(b, 27, 64);
         return b;
     },
     "the image block says 65 x 20, the header 64 x 20"},
    {"block taller than the header",
     [] {
         auto b = one_piece();
         set_le16(b, 29, 0x7FFF);
         return b;
     },
     "the image block says 64 x 32768, the header 64 x 20"},
    {"third band taller than the others",
     [] {
         auto b = banded();
         // Skips the header, two whole bands and the third band's right edge to reach its bottom
         // edge. Storing 61 there means 62 rows; the message counts bands from one.
         set_le16(b, 27 + 2 * band_size + 2, 61);
         return b;
     },
     "band 3 of 5 says 64 x 62, the header 64 x 61"},
    {"palette value above 63",
     [] {
         auto b = one_piece();
         b[3 + 7] = 64;
         return b;
     },
     "palette entry 7 is 64, above 63"},
    {"palette value above 63 with a count above 16",
     [] {
         auto b = one_piece();
         // The count exceeds the 16 entries the header has room for; entry 15, the last of them,
         // must still be checked.
         b[2] = 200;
         b[3 + 15] = 100;
         return b;
     },
     "palette entry 15 is 100, above 63"},
};

TEST_F(LoaderTest, EachDamageStopsWithStatus2AndItsReason) {
    // The longest name the lesson loads: even then the message fits one 80-column line.
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        picture_test::write_file("deaddeer.bgi", damage.bytes());
        // All damages share the fixture's backend, so events and keys are set anew each time;
        // otherwise the front event below would belong to the first damage.
        backend.clear_events();
        backend.keys = {' '};  // the message's key, so that standard error holds the message alone
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(show("deaddeer.bgi", 300), 2);
        const std::string message = ::testing::internal::GetCapturedStderr();
        const std::string first_line = message.substr(0, message.find('\n'));
        // The whole line is compared, so extra words fail too. The longest reasons have 51
        // characters, which makes a line of 23 + 51 + 1 = 75.
        EXPECT_EQ(first_line, std::string("ShowBGI> deaddeer.bgi: ") + damage.reason + ".");
        EXPECT_LE(first_line.size(), 80u);
        // Nothing may follow the prompt, not even a line end.
        EXPECT_EQ(message.substr(first_line.size()), "\nShowBGI> Press any key to abort");
        const auto events = backend.find_events();
        ASSERT_FALSE(events.empty());
        EXPECT_EQ(events.front(), "picture deaddeer.bgi 300");
        EXPECT_NE(std::find(events.begin(), events.end(), "graphics close"), events.end());
    }
}

// The tool and the loader share one codec: the same faults, in the same words.
TEST(DamagedPicture, DecodeRefusesEachDamageForTheSameReason) {
    for (const auto& damage : damages) {
        SCOPED_TRACE(damage.what);
        const auto decoded = picture_file::decode(damage.bytes());
        EXPECT_FALSE(decoded);
        // A search, not a comparison, so the decoder may put other words around the reason.
        EXPECT_NE(decoded.reason().find(damage.reason), std::string::npos) << decoded.reason();
    }
}

TEST_F(LoaderTest, TheMessageWaitsForAKeyAndAnyEndOfThatWaitGives2) {
    // Ten bytes are fewer than the 27 of a header, so the file is refused whatever they hold.
    picture_test::write_file("bad.bgi", Bytes(10, 0));
    backend.keys = {'q'};
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(show("bad.bgi", 0), 2);
    ::testing::internal::GetCapturedStderr();
    // 113 is 'q'. It is the last event and the key list is empty, so the wait took exactly this
    // key.
    EXPECT_EQ(backend.find_events().back(), "key 113");
    EXPECT_TRUE(backend.keys.empty());

    // The message is on the text screen, where the window shows it.
    int lit = 0;
    // Pixel row 8 runs through the message's text; black is 0, so any other value there is part of
    // a letter.
    for (int x = 0; x < 640; ++x) lit += platform::screen().at(x, 8) != 0;
    EXPECT_GT(lit, 0);

    // No key to be had (a key script used up, a closed window): still status 2.
    ::testing::internal::CaptureStderr();
    // The first call used up the only key, so this wait has none to take.
    EXPECT_EQ(show("bad.bgi", 0), 2);
    ::testing::internal::GetCapturedStderr();
}

TEST_F(LoaderTest, MissingFileIsNamed) {
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(show("world2.bgi", 0), 2);
    // The search includes the line end, so the message must stop right after the full stop.
    EXPECT_NE(::testing::internal::GetCapturedStderr().find(
                  "ShowBGI> world2.bgi: not found in this folder or the data folders.\n"),
              std::string::npos);
}

// Not built under AddressSanitizer, whose runtime needs file descriptors of its own.
#ifndef __SANITIZE_ADDRESS__
TEST_F(LoaderTest, FileThatCannotBeOpenedIsNamed) {
    picture_test::write_file("locked.bgi", one_piece());
    ::testing::internal::CaptureStderr();
    // With no file descriptor to be had the file is found but cannot be opened, even by root.
    rlimit saved{};
    ASSERT_EQ(getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit none = saved;
    // Only the soft limit is lowered, since a process may raise that again up to its hard limit.
    // Descriptors already open keep working; new ones are refused.
    none.rlim_cur = 0;
    ASSERT_EQ(setrlimit(RLIMIT_NOFILE, &none), 0);
    // The status is kept and checked later, so that the limit is restored before anything else,
    // such as reading the captured text, needs a descriptor.
    const int status = show("locked.bgi", 0);
    setrlimit(RLIMIT_NOFILE, &saved);
    EXPECT_EQ(status, 2);
    EXPECT_NE(
        ::testing::internal::GetCapturedStderr().find("ShowBGI> locked.bgi: cannot be opened (Too many open files).\n"),
        std::string::npos);
}
#endif

}  // namespace
