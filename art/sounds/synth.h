// A small deterministic synthesiser for the four sound cues, and a writer of mono 16-bit PCM WAV files.
//
// Every sound comes from fixed seeds and plain arithmetic, so the same source
// gives the same bytes on every build.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"

namespace sounds {

constexpr int sample_rate = 22050;
// Peak level every cue is scaled to: about -1 dB below full scale.
constexpr double peak_level = 0.89;

using Samples = std::vector<double>;  // -1 to 1

Samples make_thunder();  // a crack and a long rumble, about 2.6 s
Samples make_crash();    // splintering wood on rock, about 1.5 s
Samples make_bang();     // a musket shot with its echo, about 0.8 s
Samples make_blub();     // bubbles rising, about 0.45 s

struct Cue {
    const char* name;
    Samples (*make)();
};
// All four, by file name.
const std::vector<Cue>& all_cues();

// The bytes of a WAV file: RIFF, a 16-byte "fmt " chunk (PCM, mono, 16 bit,
// sample_rate) and a "data" chunk; samples beyond -1 to 1 are clipped.
std::vector<std::uint8_t> wav_bytes(const Samples& samples);
// Writes wav_bytes to `file`; the reason when it cannot.
base::Result<> write_wav(const std::filesystem::path& file, const Samples& samples);

}  // namespace sounds
