// The generated pictures and sounds are the same bytes each time they are made.
#include <gtest/gtest.h>

#include "art/pictures/pictures.h"
#include "art/sounds/synth.h"
#include "picture/picture_file.h"
#include "tests/art_pictures/art_harness.h"
#include "tests/support/files.h"

namespace {

// Drawn again in this process, in a different order from the build's, each
// picture must match the file the build wrote, byte for byte.
TEST(Reproducible, PicturesMatchTheBuiltFiles) {
    art_test::ArtSession art;
    const auto& pictures = art::all_pictures();
    for (auto it = pictures.rbegin(); it != pictures.rend(); ++it) {
        const auto encoded = picture_file::encode(it->make());
        ASSERT_TRUE(encoded) << it->name << ": " << encoded.reason();
        EXPECT_EQ(*encoded, test_support::read_bytes(art_test::data_folder() / it->name)) << it->name;
    }
}

TEST(Reproducible, SoundsMatchTheBuiltFiles) {
    for (const auto& cue : sounds::all_cues()) {
        EXPECT_EQ(sounds::wav_bytes(cue.make()), test_support::read_bytes(art_test::data_folder() / cue.name))
            << cue.name;
    }
}

}  // namespace
