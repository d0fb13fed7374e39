// What a WAV file holds, from its chunk headers: the one rule for which sounds a cue plays, and for how long;
// and the bytes of a plain one, for what makes sounds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <vector>

namespace formats {

struct WavFormat {
    int channels = 0;              // 1 or 2
    int bits = 0;                  // 8 or 16
    int rate = 0;                  // samples a second, 8000 to 96000
    std::uint64_t data_bytes = 0;  // the samples the file holds, in whole frames
    std::int64_t duration_ms = 0;  // how long they play, to the nearest millisecond
};

constexpr int lowest_cue_rate = 8000;
constexpr int highest_cue_rate = 96000;

// The format of a sound the cue player plays promptly: PCM, mono or stereo,
// 8 or 16 bits, 8,000 to 96,000 samples a second. nullopt for anything else
// (a missing, unreadable or damaged file, or another format), which a cue
// treats as silence. Only the chunk headers are read, never the samples; a
// file cut short plays what it holds.
std::optional<WavFormat> read_wav_format(const std::filesystem::path& file);

// The bytes of a PCM WAV file of mono 16-bit `samples` at `rate` samples a second: RIFF, a
// 16-byte "fmt " chunk and a "data" chunk.
std::vector<std::uint8_t> mono_16_bit_wav(int rate, const std::vector<std::int16_t>& samples);

}  // namespace formats
