// WAV files for the sound tests: PCM, mono, with a header that may claim more than the file holds.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace test_support {

struct Wav {
    std::uint32_t sample_rate = 22050;
    std::uint16_t bits = 16;                     // 8 or 16
    std::uint32_t samples = 0;                   // held in the file
    std::optional<std::uint32_t> claimed_bytes;  // what the data chunk says; the bytes held by default
    bool extra_chunk = false;                    // a short LIST chunk between "fmt " and "data"
};

// The file's bytes: a quiet square tone at 16 bits, silence at 8.
std::string wav_bytes(const Wav& wav);
void write_wav(const std::filesystem::path& file, const Wav& wav);

}  // namespace test_support
