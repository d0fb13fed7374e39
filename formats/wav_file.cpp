// Reading a WAV file's chunk headers with seeks, so that no file, however large it claims to be, is read
// whole; and writing a plain one.
#include "formats/wav_file.h"

#include <array>
#include <cstdio>
#include <memory>
#include <string_view>

namespace formats {
namespace {

// Deleter for the unique_ptr in read_wav_format, so every early return there closes the file.
// unique_ptr does not call it on a null pointer, so a failed fopen needs no check here.
struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Starts from the last byte and shifts each earlier one in below it: 44 AC 00 00 gives 0x0000AC44,
// which is 44100. `count` is at most 4, or the high bytes would be shifted out.
std::uint32_t little_endian(const unsigned char* bytes, int count) {
    std::uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | bytes[i];
    return value;
}

bool read_exactly(std::FILE* file, unsigned char* into, std::size_t count) {
    return std::fread(into, 1, count, file) == count;
}

}  // namespace

// Walks the chunks from the first one after the RIFF header and returns at the first "data" chunk,
// which counts only if a playable "fmt " chunk came before it.
std::optional<WavFormat> read_wav_format(const std::filesystem::path& path) {
    const std::unique_ptr<std::FILE, CloseFile> file(std::fopen(path.c_str(), "rb"));
    if (!file) return std::nullopt;
    if (fseeko(file.get(), 0, SEEK_END) != 0) return std::nullopt;
    const off_t file_size = ftello(file.get());
    if (file_size < 12 || fseeko(file.get(), 0, SEEK_SET) != 0) return std::nullopt;

    std::array<unsigned char, 12> riff{};
    if (!read_exactly(file.get(), riff.data(), riff.size())) return std::nullopt;
    const auto text = [](const unsigned char* bytes) {
        return std::string_view(reinterpret_cast<const char*>(bytes), 4);
    };
    if (text(riff.data()) != "RIFF" || text(riff.data() + 8) != "WAVE") return std::nullopt;

    std::optional<WavFormat> format;
    // Offsets are 64-bit, so a 32-bit chunk size cannot wrap them. Each pass moves on by at least
    // the 8 header bytes, so even empty chunks bring the loop to an end.
    for (std::uint64_t chunk = 12; chunk + 8 <= static_cast<std::uint64_t>(file_size);) {
        std::array<unsigned char, 8> header{};
        if (fseeko(file.get(), static_cast<off_t>(chunk), SEEK_SET) != 0 ||
            !read_exactly(file.get(), header.data(), header.size()))
            return std::nullopt;
        const std::uint64_t size = little_endian(header.data() + 4, 4);
        const std::uint64_t body = chunk + 8;
        // Cannot go below zero, as the loop condition keeps `body` within the file.
        const std::uint64_t held = static_cast<std::uint64_t>(file_size) - body;
        if (text(header.data()) == "fmt ") {
            std::array<unsigned char, 16> fmt{};
            // A longer "fmt " chunk is accepted; its extra bytes are passed over because the next
            // pass seeks to an absolute offset.
            if (size < 16 || held < 16 || !read_exactly(file.get(), fmt.data(), fmt.size())) return std::nullopt;
            const std::uint32_t tag = little_endian(fmt.data(), 2);
            WavFormat found;
            found.channels = static_cast<int>(little_endian(fmt.data() + 2, 2));
            found.rate = static_cast<int>(little_endian(fmt.data() + 4, 4));
            const std::uint32_t block_align = little_endian(fmt.data() + 12, 2);
            found.bits = static_cast<int>(little_endian(fmt.data() + 14, 2));
            // The byte rate field is not used: players go by the rate and the frame size.
            const bool plays = tag == 1 && (found.channels == 1 || found.channels == 2) &&
                               (found.bits == 8 || found.bits == 16) && found.rate >= lowest_cue_rate &&
                               found.rate <= highest_cue_rate &&
                               block_align == static_cast<std::uint32_t>(found.channels * found.bits / 8);
            // Past this check the frame size and the rate are above zero, which the divisions in
            // the "data" branch rely on.
            if (!plays) return std::nullopt;
            format = found;
        } else if (text(header.data()) == "data") {
            if (!format) return std::nullopt;
            // 1, 2 or 4 bytes: with 16-bit stereo, 1003 bytes held count as 1000.
            const std::uint64_t frame = static_cast<std::uint64_t>(format->channels * format->bits / 8);
            const std::uint64_t bytes_per_second = frame * static_cast<std::uint64_t>(format->rate);
            // A cut-off file plays only what it holds, in whole frames.
            format->data_bytes = std::min(size, held) / frame * frame;
            // Adding half the divisor rounds to nearest: 1000 bytes at 44100 a second are 22.68 ms
            // and give 23.
            format->duration_ms =
                static_cast<std::int64_t>((format->data_bytes * 1000 + bytes_per_second / 2) / bytes_per_second);
            return format;
        }
        chunk = body + size + (size & 1);  // chunks are padded to an even length
    }
    return std::nullopt;
}

// The header takes 44 bytes and the samples follow it; with no samples the header stands alone.
std::vector<std::uint8_t> mono_16_bit_wav(int rate, const std::vector<std::int16_t>& samples) {
    std::vector<std::uint8_t> out;
    const auto word = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
    };
    const auto tag = [&out](std::string_view name) { out.insert(out.end(), name.begin(), name.end()); };
    const auto data_size = static_cast<std::uint32_t>(samples.size() * 2);
    const auto samples_a_second = static_cast<std::uint32_t>(rate);
    out.reserve(44 + data_size);
    tag("RIFF");
    // The RIFF size leaves out its own tag and size field, 8 of the 44 header bytes: 100 samples
    // give 236 in a file of 244 bytes.
    word(36 + data_size, 4);
    tag("WAVE");
    tag("fmt ");
    word(16, 4);
    word(1, 2);  // PCM
    word(1, 2);  // mono
    word(samples_a_second, 4);
    word(samples_a_second * 2, 4);  // bytes a second
    word(2, 2);                     // bytes a frame
    word(16, 2);                    // bits a sample
    tag("data");
    word(data_size, 4);
    // Two bytes a sample keep the chunk even, so no padding byte follows; -2 is stored as FE FF.
    for (const std::int16_t sample : samples) word(static_cast<std::uint16_t>(sample), 2);
    return out;
}

}  // namespace formats
