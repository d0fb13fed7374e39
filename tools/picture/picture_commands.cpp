// lavorel-picture's commands: what a picture file holds, decoding it to PNG and encoding a PNG into one.
//
//   lavorel-picture info FILE.bgi
//   lavorel-picture decode FILE.bgi OUT.png [--raw]
//   lavorel-picture encode IN.png OUT.bgi [--raw] [--palette-from PICTURE.bgi]
//
// decode writes an indexed PNG: index n is colour number n, and the PNG's
// palette holds the 16 colours the picture shows (its own palette laid over
// the standard one, as a fresh screen shows them), in colour-number order.
// encode of an indexed PNG keeps index = colour number and takes that palette,
// so decode then encode gives the picture back unchanged. An RGB PNG of at most
// 16 colours is numbered in the order the colours first appear, each palette
// entry the 6-bit hardware value nearest to its colour; with --palette-from
// its colours are numbered after that picture's and its palette is taken.
// --raw writes (and reads back) colour number n as the grey level n * 17; its
// palette is the standard one, or --palette-from's.
#include "tools/picture/picture_commands.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "picture/picture_file.h"
#include "base/exit.h"
#include "base/file_output.h"
#include "formats/png_io.h"
#include "platform/screen.h"

namespace {

constexpr const char* usage =
    "usage: lavorel-picture info FILE.bgi\n"
    "       lavorel-picture decode FILE.bgi OUT.png [--raw]\n"
    "       lavorel-picture encode IN.png OUT.bgi [--raw] [--palette-from PICTURE.bgi]\n"
    "       lavorel-picture --help\n";

// The largest picture there is; a larger PNG is refused from its header.
constexpr formats::PngLimit picture_limit{picture_file::max_width, picture_file::max_height};

// A picture that is missing, damaged or cannot be converted is status 2, an
// output file that cannot be written 73 (base/exit.h).
int fail(const std::string& message, int status = base::exit_bad_picture) {
    std::fprintf(stderr, "lavorel-picture: %s\n", message.c_str());
    return status;
}

int show_info(const std::string& file) {
    auto opened = picture_file::Reader::open(file);
    if (!opened) return fail(file + ": " + opened.reason());
    picture_file::Reader& reader = *opened;
    const picture_file::Header& header = reader.header();
    const picture_file::Layout& layout = reader.layout();
    // Every block is read and checked as the loader does, before anything is said of the file.
    std::vector<std::uint8_t> block(layout.block_size);
    for (int k = 0; k < layout.blocks; ++k) {
        if (auto read = reader.read_block(k, block); !read) return fail(file + ": " + read.reason());
    }

    std::printf("%s: %d x %d\n", file.c_str(), header.right + 1, header.bottom + 1);
    if (layout.blocks == 1) {
        std::printf("one piece: a block of %zu bytes\n", layout.block_size);
    } else {
        std::printf("%d bands of %d rows: blocks of %zu bytes, at rows", layout.blocks, layout.block_rows,
                    layout.block_size);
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

std::string colour_text(std::uint32_t rgb) {
    char text[8];
    std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFF));
    return text;
}

std::string place_text(std::size_t at, int width) {
    return "(" + std::to_string(at % width) + ", " + std::to_string(at / width) + ")";
}

int decode_to_png(const std::string& file, const std::string& png, bool raw) {
    const picture_file::Decoded decoded = picture_file::read_picture(file);
    if (!decoded) return fail(file + ": " + decoded.reason());
    const picture_file::Image& image = *decoded;

    if (raw) {
        formats::RgbImage grey{image.width, image.height, {}};
        grey.pixels.reserve(image.pixels.size());
        for (const std::uint8_t colour : image.pixels) grey.pixels.push_back(colour * 17u * 0x010101u);
        if (auto written = formats::write_png(png, grey); !written) {
            return fail(written.reason(), base::exit_cannot_write);
        }
        return 0;
    }
    formats::IndexedImage indexed{image.width, image.height, {}, image.pixels};
    for (const std::uint8_t value : shown_palette(image.palette)) {
        indexed.palette.push_back(platform::hardware_to_rgb(value));
    }
    if (auto written = formats::write_indexed_png(png, indexed); !written) {
        return fail(written.reason(), base::exit_cannot_write);
    }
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

struct EncodeOptions {
    bool raw = false;
    std::optional<std::string> palette_from;
};

// Colour numbers from the grey levels n * 17 that decode --raw writes.
base::Result<> number_raw(const formats::RgbImage& rgb, const std::string& png, std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        const std::uint32_t pixel = rgb.pixels[i];
        const std::uint32_t level = pixel & 0xFF;
        if (pixel != level * 0x010101u || level % 17 != 0) {
            return base::Failure{png + ": the pixel at " + place_text(i, rgb.width) + " is " + colour_text(pixel) +
                                 ", not a grey level n * 17 of --raw"};
        }
        pixels.push_back(static_cast<std::uint8_t>(level / 17));
    }
    return {};
}

// Colour numbers after a picture's colours: each colour the number that shows
// it (the lowest where two numbers show the same).
base::Result<> number_after(const formats::RgbImage& rgb, const std::string& png, const picture_file::Palette& palette,
                            const std::string& picture, std::vector<std::uint8_t>& pixels) {
    std::map<std::uint32_t, std::uint8_t> colour_of;
    const auto shown = shown_palette(palette);
    for (int colour = 15; colour >= 0; --colour) {
        colour_of[platform::hardware_to_rgb(shown[colour])] = static_cast<std::uint8_t>(colour);
    }
    for (std::size_t i = 0; i < rgb.pixels.size(); ++i) {
        const auto found = colour_of.find(rgb.pixels[i]);
        if (found == colour_of.end()) {
            return base::Failure{png + ": the colour " + colour_text(rgb.pixels[i]) + " at " +
                                 place_text(i, rgb.width) + " is none of the 16 colours of " + picture};
        }
        pixels.push_back(found->second);
    }
    return {};
}

// Colour numbers in the order the colours first appear, with the nearest hardware values.
base::Result<> number_in_order(const formats::RgbImage& rgb, const std::string& png, std::vector<std::uint8_t>& pixels,
                               std::array<std::uint8_t, 16>& hardware) {
    std::map<std::uint32_t, std::uint8_t> colour_of;
    for (const std::uint32_t pixel : rgb.pixels) {
        auto found = colour_of.find(pixel);
        if (found == colour_of.end()) {
            if (colour_of.size() == 16) return base::Failure{png + " has more than 16 colours"};
            const auto colour = static_cast<std::uint8_t>(colour_of.size());
            hardware[colour] = nearest_hardware_value(pixel);
            found = colour_of.emplace(pixel, colour).first;
        }
        pixels.push_back(found->second);
    }
    return {};
}

int encode_from_png(const std::string& png, const std::string& file, const EncodeOptions& options) {
    std::optional<picture_file::Palette> given;
    if (options.palette_from) {
        const picture_file::Decoded from = picture_file::read_picture(*options.palette_from);
        if (!from) return fail(*options.palette_from + ": " + from.reason());
        given = from->palette;
    }

    picture_file::Image image;
    base::Result<> numbered;
    // Raw numbering reads every PNG as RGB; otherwise an indexed PNG keeps its own indices.
    base::Result<std::optional<formats::IndexedImage>> read =
        options.raw ? std::optional<formats::IndexedImage>{} : formats::read_indexed_png(png, picture_limit);
    if (!read) return fail(read.reason());
    if (const auto& indexed = *read) {
        image.width = indexed->width;
        image.height = indexed->height;
        image.pixels = indexed->pixels;
        const auto above =
            std::find_if(image.pixels.begin(), image.pixels.end(), [](std::uint8_t index) { return index > 15; });
        if (above != image.pixels.end()) {
            return fail(png + ": the pixel at " + place_text(above - image.pixels.begin(), image.width) + " is index " +
                        std::to_string(*above) + "; a picture's colours are 0 to 15");
        }
        // Entries the PNG's palette lacks are used by no pixel; they keep the standard colours.
        auto hardware = platform::default_palette;
        for (std::size_t i = 0; i < std::min<std::size_t>(indexed->palette.size(), 16); ++i) {
            hardware[i] = nearest_hardware_value(indexed->palette[i]);
        }
        image.palette = given ? *given : picture_file::full_palette(hardware);
    } else {
        const auto rgb = formats::read_png(png, picture_limit);
        if (!rgb) return fail(rgb.reason());
        image.width = rgb->width;
        image.height = rgb->height;
        image.pixels.reserve(rgb->pixels.size());
        std::array<std::uint8_t, 16> hardware{};
        if (options.raw) {
            numbered = number_raw(*rgb, png, image.pixels);
            image.palette = given ? *given : picture_file::full_palette(platform::default_palette);
        } else if (given) {
            numbered = number_after(*rgb, png, *given, *options.palette_from, image.pixels);
            image.palette = *given;
        } else {
            numbered = number_in_order(*rgb, png, image.pixels, hardware);
            image.palette = picture_file::full_palette(hardware);
        }
        if (!numbered) return fail(numbered.reason());
    }

    // Encoded first, so that a picture the format cannot hold is told apart
    // from a file that cannot be written.
    const picture_file::Encoded encoded = picture_file::encode(image);
    if (!encoded) return fail(png + ": " + encoded.reason());
    if (auto written = base::write_whole_file(file, *encoded); !written) {
        return fail("cannot write " + file + ": " + written.reason(), base::exit_cannot_write);
    }
    return 0;
}

// The options after encode's two files; nullopt for any it does not know.
std::optional<EncodeOptions> encode_options(std::span<const std::string_view> args) {
    EncodeOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--raw" && !options.raw) {
            options.raw = true;
        } else if (args[i] == "--palette-from" && !options.palette_from && i + 1 < args.size()) {
            options.palette_from = std::string(args[++i]);
        } else {
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace

int run_picture_command(std::span<const std::string_view> args) {
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.size() == 2 && args[0] == "info") return show_info(std::string(args[1]));
    if ((args.size() == 3 || (args.size() == 4 && args[3] == "--raw")) && args[0] == "decode") {
        return decode_to_png(std::string(args[1]), std::string(args[2]), args.size() == 4);
    }
    if (args.size() >= 3 && args[0] == "encode") {
        if (const auto options = encode_options(args.subspan(3))) {
            return encode_from_png(std::string(args[1]), std::string(args[2]), *options);
        }
    }
    std::fputs(usage, stderr);
    return base::exit_usage;
}
