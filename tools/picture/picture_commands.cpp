// lavorel-picture's commands: what a picture file holds, decoding it to PNG and encoding a PNG into one.
//
//   lavorel-picture info FILE.bgi
//   lavorel-picture decode FILE.bgi OUT.png [--raw]
//   lavorel-picture encode IN.png OUT.bgi
//
// decode draws the pixels through the picture's own palette laid over the
// standard one (as a fresh screen shows them); --raw writes colour number n as
// the grey level n * 17 instead, so the numbers can be read back exactly.
// encode takes a PNG of at most 16 colours and at most 640 x 480: colour numbers
// follow the order in which the colours first appear, and each palette entry is
// the 6-bit hardware value nearest to its colour.
#include "tools/picture/picture_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>

#include "picture/picture_file.h"
#include "platform/exit.h"
#include "platform/file_output.h"
#include "platform/headless/png_io.h"
#include "platform/screen.h"

namespace {

constexpr const char* usage =
    "usage: lavorel-picture info FILE.bgi\n"
    "       lavorel-picture decode FILE.bgi OUT.png [--raw]\n"
    "       lavorel-picture encode IN.png OUT.bgi\n";

// A picture that is missing, damaged or cannot be converted is status 2, an
// output file that cannot be written 73 (platform/exit.h).
int fail(const std::string& message, int status = platform::exit_bad_picture) {
    std::fprintf(stderr, "lavorel-picture: %s\n", message.c_str());
    return status;
}

int show_info(const std::string& file) {
    auto opened = picture_file::Reader::open(file);
    if (!opened) return fail(file + ": " + opened.reason());
    const picture_file::Header& header = opened->header();
    const picture_file::Layout& layout = opened->layout();

    std::printf("%s: %d x %d\n", file.c_str(), header.right + 1, header.bottom + 1);
    if (layout.blocks == 1) {
        std::printf("one piece: a block of %zu bytes\n", layout.block_size);
    } else {
        std::printf("%d bands of %d rows: blocks of %zu bytes, at rows", layout.blocks,
                    layout.block_rows, layout.block_size);
        for (int k = 0; k < layout.blocks; ++k) std::printf(" %d", layout.row_of(k));
        std::printf("\n");
    }
    std::printf("data offset: %d\n", static_cast<int>(header.data_offset));
    // A count above 16 applies all 16 entries.
    const int applied = std::min<int>(header.palette.count, 16);
    std::printf("palette: %d entries applied", applied);
    if (header.palette.count > 16) std::printf(" (count %d)", static_cast<int>(header.palette.count));
    std::printf(":");
    for (int i = 0; i < 16; ++i) {
        const int entry = header.palette.entries[i];
        if (i >= applied) {
            std::printf(" -");
        } else if (entry < 0) {
            std::printf(" keep");
        } else {
            std::printf(" %d", entry);
        }
    }
    std::printf("\n");
    return 0;
}

// The hardware values a fresh screen shows after setallpalette(palette).
std::array<std::uint8_t, 16> shown_palette(const picture_file::Palette& palette) {
    auto shown = platform::default_palette;
    for (int i = 0; i < std::min<int>(palette.count, 16); ++i) {
        if (palette.entries[i] >= 0) shown[i] = static_cast<std::uint8_t>(palette.entries[i]);
    }
    return shown;
}

int decode_to_png(const std::string& file, const std::string& png, bool raw) {
    const picture_file::Decoded decoded = picture_file::read_picture(file);
    if (!decoded) return fail(file + ": " + decoded.reason());
    const picture_file::Image& image = *decoded;

    const auto palette = shown_palette(image.palette);
    platform::RgbImage rgb{image.width, image.height, {}};
    rgb.pixels.reserve(image.pixels.size());
    for (const std::uint8_t colour : image.pixels) {
        rgb.pixels.push_back(raw ? colour * 17u * 0x010101u : platform::hardware_to_rgb(palette[colour]));
    }
    if (auto written = platform::write_png(png, rgb); !written) return fail(written.reason(), platform::exit_cannot_write);
    return 0;
}

int squared_distance(std::uint32_t a, std::uint32_t b) {
    int sum = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        const int d = static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((b >> shift) & 0xFF);
        sum += d * d;
    }
    return sum;
}

std::uint8_t nearest_hardware_value(std::uint32_t rgb) {
    std::uint8_t best = 0;
    for (int value = 1; value < 64; ++value) {
        if (squared_distance(platform::hardware_to_rgb(value), rgb) <
            squared_distance(platform::hardware_to_rgb(best), rgb)) {
            best = static_cast<std::uint8_t>(value);
        }
    }
    return best;
}

int encode_from_png(const std::string& png, const std::string& file) {
    const auto rgb = platform::read_png(png);
    if (!rgb) return fail(png + ": " + rgb.reason());
    if (rgb->width > picture_file::max_width || rgb->height > picture_file::max_height) {
        return fail(png + " is " + std::to_string(rgb->width) + " x " + std::to_string(rgb->height) +
                    ", larger than 640 x 480");
    }

    picture_file::Image image{rgb->width, rgb->height, {}, {}};
    std::array<std::uint8_t, 16> hardware{};
    std::map<std::uint32_t, std::uint8_t> colour_of;
    image.pixels.reserve(rgb->pixels.size());
    for (const std::uint32_t pixel : rgb->pixels) {
        auto found = colour_of.find(pixel);
        if (found == colour_of.end()) {
            if (colour_of.size() == 16) return fail(png + " has more than 16 colours");
            const auto colour = static_cast<std::uint8_t>(colour_of.size());
            hardware[colour] = nearest_hardware_value(pixel);
            found = colour_of.emplace(pixel, colour).first;
        }
        image.pixels.push_back(found->second);
    }
    image.palette = picture_file::full_palette(hardware);

    // Encoded first, so that a picture the format cannot hold is told apart
    // from a file that cannot be written.
    const picture_file::Encoded encoded = picture_file::encode(image);
    if (!encoded) return fail(png + ": " + encoded.reason());
    if (const auto failed = platform::write_whole_file(file, *encoded)) {
        return fail("cannot write " + file + ": " + *failed, platform::exit_cannot_write);
    }
    return 0;
}

}  // namespace

int run_picture_command(std::span<const std::string_view> args) {
    if (args.size() == 2 && args[0] == "info") return show_info(std::string(args[1]));
    if ((args.size() == 3 || (args.size() == 4 && args[3] == "--raw")) && args[0] == "decode") {
        return decode_to_png(std::string(args[1]), std::string(args[2]), args.size() == 4);
    }
    if (args.size() == 3 && args[0] == "encode") {
        return encode_from_png(std::string(args[1]), std::string(args[2]));
    }
    std::fputs(usage, stderr);
    return platform::exit_usage;
}
