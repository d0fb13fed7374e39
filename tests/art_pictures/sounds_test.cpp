// Tests of the four sound cues as written by the build: format, length and level.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "tests/art_pictures/art_harness.h"
#include "tests/support/files.h"

namespace {

// Checks built WAV files from their raw bytes, without decoding them through a library first. Each
// row of the list at the end names a file with its bounds in seconds and runs the one
// parameterised test on it. The size and tag assertions come before the fields and samples that
// depend on them, because a failed ASSERT ends the test there.
struct Cue {
    const char* name;
    double shortest, longest;  // seconds
};

class SoundCues : public ::testing::TestWithParam<Cue> {};

// Reads little-endian by starting at the highest byte: 0x44 0xAC gives 0xAC44, or 44100. An offset
// past the end throws from at().
std::uint32_t word(const std::vector<std::uint8_t>& b, std::size_t at, int bytes) {
    std::uint32_t v = 0;
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b.at(at + i);
    return v;
}

TEST_P(SoundCues, AreMonoPcmOfTheirLengthBelowClipping) {
    const Cue cue = GetParam();
    const auto bytes = test_support::read_bytes(art_test::data_folder() / cue.name);
    ASSERT_GE(bytes.size(), 44u);
    ASSERT_EQ(std::string(bytes.begin(), bytes.begin() + 4), "RIFF");
    ASSERT_EQ(std::string(bytes.begin() + 8, bytes.begin() + 16), "WAVEfmt ");
    // The RIFF size leaves out its own field and the tag before it, 8 bytes together.
    EXPECT_EQ(word(bytes, 4, 4), bytes.size() - 8);
    EXPECT_EQ(word(bytes, 20, 2), 1u) << "PCM";
    EXPECT_EQ(word(bytes, 22, 2), 1u) << "mono";
    EXPECT_EQ(word(bytes, 34, 2), 16u) << "bits";
    const std::uint32_t rate = word(bytes, 24, 4);
    EXPECT_EQ(word(bytes, 28, 4), rate * 2);
    ASSERT_EQ(std::string(bytes.begin() + 36, bytes.begin() + 40), "data");
    const std::uint32_t data = word(bytes, 40, 4);
    ASSERT_EQ(data, bytes.size() - 44);

    // Two bytes per mono sample: 44100 data bytes at 22050 Hz last one second.
    const double seconds = data / 2.0 / rate;
    EXPECT_GE(seconds, cue.shortest);
    EXPECT_LE(seconds, cue.longest);
    EXPECT_NEAR(platform::headless::wav_duration_ms(art_test::data_folder() / cue.name), seconds * 1000, 1.0);

    int peak = 0;
    for (std::size_t i = 44; i + 1 < bytes.size(); i += 2) {
        // The cast restores the sign, so 0xFFFF counts as -1; widening before abs keeps -32768
        // representable as 32768.
        peak = std::max(peak, std::abs(int(static_cast<std::int16_t>(word(bytes, i, 2)))));
    }
    EXPECT_LT(peak, 32000) << "clips";
    EXPECT_GT(peak, 16000) << "too quiet";
    // Each cue starts and ends at silence, so it clicks neither in nor out.
    EXPECT_LT(std::abs(int(static_cast<std::int16_t>(word(bytes, 44, 2)))), 100);
    EXPECT_LT(std::abs(int(static_cast<std::int16_t>(word(bytes, bytes.size() - 2, 2)))), 100);
}

INSTANTIATE_TEST_SUITE_P(Cues, SoundCues,
                         ::testing::Values(Cue{"thunder.wav", 2.0, 3.0}, Cue{"crash.wav", 1.0, 2.0},
                                           Cue{"bang.wav", 0.5, 1.0}, Cue{"blub.wav", 0.3, 0.6}),
                         [](const auto& info) {
                             std::string name = info.param.name;
                             // The suffix is cut because a test name may not contain a dot.
                             return name.substr(0, name.find('.'));
                         });

}  // namespace
