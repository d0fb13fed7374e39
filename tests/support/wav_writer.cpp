// The tests' WAV writer.
#include "tests/support/wav_writer.h"

#include <fstream>

namespace test_support {
namespace {

// Low byte first, as WAV files need: 500 in two bytes is F4 01.
void put_le(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>(value >> (8 * i) & 0xFF);
}

}  // namespace

std::string wav_bytes(const Wav& wav) {
    const std::uint32_t block = wav.bits / 8;
    const std::uint32_t held = wav.samples * block;
    std::string body = "WAVEfmt ";
    put_le(body, 16, 4);
    put_le(body, 1, 2);  // PCM
    put_le(body, 1, 2);  // mono
    put_le(body, wav.sample_rate, 4);
    put_le(body, wav.sample_rate * block, 4);
    put_le(body, block, 2);
    put_le(body, wav.bits, 2);
    if (wav.extra_chunk) {
        body += "LIST";
        // The length counts the three letters but not the padding byte.
        put_le(body, 3, 4);
        body += "abc";
        body += '\0';  // odd chunks are padded to an even length
    }
    body += "data";
    // A claimed length changes only this field; the samples written below stay the same.
    put_le(body, wav.claimed_bytes.value_or(held), 4);
    for (std::uint32_t i = 0; i < wav.samples; ++i) {
        // Eight-bit samples are unsigned, with 0x80 as silence. Sixteen-bit ones form a square
        // wave, 25 samples at -500 and then 25 at 500.
        if (wav.bits == 8)
            body += '\x80';
        else
            put_le(body, static_cast<std::uint16_t>((i / 25) % 2 ? 500 : -500), 2);
    }
    std::string file = "RIFF";
    // Counts everything after this field, so it can be written only once the body is complete.
    put_le(file, static_cast<std::uint32_t>(body.size()), 4);
    return file + body;
}

void write_wav(const std::filesystem::path& file, const Wav& wav) {
    std::ofstream(file, std::ios::binary) << wav_bytes(wav);
}

}  // namespace test_support
