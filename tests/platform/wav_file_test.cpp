// The cue rule for WAV files: which formats play, for how long, read from the chunk headers alone; and
// the plain files the sound makers write.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "formats/wav_file.h"
#include "tests/support/scratch_folder.h"

namespace {

// Appends the low `bytes` bytes of the value, lowest first, the order RIFF files use, and drops
// what lies above them: 44100 (0xAC44) in two bytes gives 0x44, 0xAC. At most 4 bytes, since a
// 32-bit value cannot be shifted by 32.
void put_le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// The defaults are one second of playable sound, so a case names only what it changes. Designated
// initialisers must follow the order of declaration: moving a field here can stop the case tables
// compiling.
struct Wav {
    std::uint32_t tag = 1;  // PCM
    std::uint32_t channels = 1;
    std::uint32_t rate = 8000;
    std::uint32_t bits = 8;
    std::uint32_t block_align = 0;  // 0: channels * bits / 8
    // Kept apart from `held`, so that a header can promise more than the file contains.
    std::uint32_t claimed = 8000;   // the data chunk's size
    std::uint32_t held = 8000;      // the bytes of it in the file
    bool data_first = false;
};

// The result is 44 + held bytes: 12 of RIFF header, 24 of format chunk, 8 of data header, then the
// samples.
std::string wav_bytes(const Wav& w) {
    std::string fmt = "fmt ";
    // The length of the six fields that follow: 2 + 2 + 4 + 4 + 2 + 2.
    put_le(fmt, 16, 4);
    put_le(fmt, w.tag, 2);
    put_le(fmt, w.channels, 2);
    put_le(fmt, w.rate, 4);
    // Bytes per second: 44100 * 2 * 16 / 8 = 176400 for 16-bit stereo.
    put_le(fmt, w.rate * w.channels * w.bits / 8, 4);
    put_le(fmt, w.block_align ? w.block_align : w.channels * w.bits / 8, 2);
    put_le(fmt, w.bits, 2);
    std::string data = "data";
    put_le(data, w.claimed, 4);
    data += std::string(w.held, '\x80');
    const std::string body = "WAVE" + (w.data_first ? data + fmt : fmt + data);
    std::string wav = "RIFF";
    // Counts "WAVE" and the chunks really built, so it stays true even when the data chunk's claim
    // is not.
    put_le(wav, static_cast<std::uint32_t>(body.size()), 4);
    return wav + body;
}

using WavFile = test_support::ScratchFolderTest;

// The length comes from the bytes held over the bytes per second: 2000 / 8000 is 250 ms although
// 8000 were claimed. A file without samples still has a format, with a length of 0.
TEST_F(WavFile, PlaysPcmMonoOrStereo8Or16BitsFrom8000To96000HzForTheLengthItHolds) {
    struct Case {
        const char* what;
        Wav wav;
        std::int64_t ms;
    };
    const Case cases[] = {
        {"8-bit mono at 8000 Hz", {.rate = 8000, .claimed = 4000, .held = 4000}, 500},
        {"16-bit stereo at 44100 Hz",
         {.channels = 2, .rate = 44100, .bits = 16, .claimed = 176400, .held = 176400},
         1000},
        {"16-bit mono at 96000 Hz", {.rate = 96000, .bits = 16, .claimed = 19200, .held = 19200}, 100},
        {"a file cut short plays what it holds", {.rate = 8000, .claimed = 8000, .held = 2000}, 250},
        {"a claim of 4 GB in a small file", {.rate = 8000, .claimed = 0xFFFFFFF0, .held = 800}, 100},
        {"no samples at all", {.claimed = 0, .held = 0}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder_ / "cue.wav";
        // The stream is a temporary, closed at the end of the statement, so the bytes are on disk
        // before they are read back. Opening it again empties the last case's file.
        std::ofstream(file, std::ios::binary) << wav_bytes(c.wav);
        const auto format = formats::read_wav_format(file);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->duration_ms, c.ms);
        EXPECT_EQ(format->rate, static_cast<int>(c.wav.rate));
    }
}

// Each case departs from a playable file in the one respect it names; 7999 and 96001 stand just
// outside the limits.
TEST_F(WavFile, AnyOtherFormatIsNoSoundToPlay) {
    struct Case {
        const char* what;
        Wav wav;
    };
    // At 1 Hz a 200-byte file would hold a device for minutes.
    const Case cases[] = {
        {"1 Hz", {.rate = 1, .claimed = 156, .held = 156}},
        {"7999 Hz", {.rate = 7999}},
        {"96001 Hz", {.rate = 96001}},
        {"no rate", {.rate = 0}},
        {"24 bits", {.bits = 24}},
        {"three channels", {.channels = 3}},
        {"no channel", {.channels = 0}},
        {"floating point samples", {.tag = 3, .bits = 16}},
        {"ADPCM", {.tag = 2, .bits = 16}},
        {"a block size that is not a frame", {.block_align = 3}},
        {"samples before their format", {.data_first = true}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = folder_ / "cue.wav";
        std::ofstream(file, std::ios::binary) << wav_bytes(c.wav);
        EXPECT_FALSE(formats::read_wav_format(file));
    }
    // The format chunk's fields run from byte 20 to 35, so 30 bytes end inside them and 36 end
    // just before the data chunk.
    const std::string good = wav_bytes({});
    // Only the first entry spells out its type; the others in braces take theirs from it.
    for (const auto& [what, bytes] : {std::pair<const char*, std::string>{"empty", ""},
                                      {"text", "not a sound at all"},
                                      {"cut in its format chunk", good.substr(0, 30)},
                                      {"no data chunk", good.substr(0, 36)}}) {
        SCOPED_TRACE(what);
        std::ofstream(folder_ / "cue.wav", std::ios::binary) << bytes;
        EXPECT_FALSE(formats::read_wav_format(folder_ / "cue.wav"));
    }
    // A missing file and a folder also give an empty result, not an exception, which would fail
    // the test.
    EXPECT_FALSE(formats::read_wav_format(folder_ / "missing.wav"));
    EXPECT_FALSE(formats::read_wav_format(folder_));
}

// What the sound makers write is a cue that plays for as long as its samples, which follow the
// 44-byte header in order, little-endian.
TEST_F(WavFile, AWrittenMono16BitFilePlaysForItsSamplesAndHoldsThemAfterItsHeader) {
    for (const int rate : {8000, 22050, 44100}) {
        SCOPED_TRACE(rate);
        // A quarter of a second, rounded down: 22050 / 4 gives 5512 samples, or 249.98 ms. The 250
        // expected below therefore needs a length that is rounded, not cut to 249.
        std::vector<std::int16_t> samples(static_cast<std::size_t>(rate / 4));
        // Mixes the lowest level with rising ones, at most 1000 + 11024 = 12024, which fits 16
        // bits. Neighbours differ, so a shifted or swapped sample shows.
        for (std::size_t i = 0; i < samples.size(); ++i)
            samples[i] = static_cast<std::int16_t>(i % 3 == 0 ? -32768 : 1000 + i);
        const std::vector<std::uint8_t> bytes = formats::mono_16_bit_wav(rate, samples);
        ASSERT_EQ(bytes.size(), 44 + samples.size() * 2);
        const auto file = folder_ / "made.wav";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        const auto format = formats::read_wav_format(file);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->channels, 1);
        EXPECT_EQ(format->bits, 16);
        EXPECT_EQ(format->rate, rate);
        EXPECT_EQ(format->data_bytes, samples.size() * 2);
        EXPECT_EQ(format->duration_ms, 250);
        for (const std::size_t i : {std::size_t{0}, std::size_t{1}, samples.size() - 1}) {
            // The bytes widen to int before the shift, and the cast brings back the sign: 0x00,
            // 0x80 make 0x8000, which is -32768.
            const auto level = static_cast<std::int16_t>(bytes[44 + 2 * i] | bytes[45 + 2 * i] << 8);
            EXPECT_EQ(level, samples[i]) << "sample " << i;
        }
    }
}

}  // namespace
