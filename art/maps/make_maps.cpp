// lavorel-maps: writes the map pictures, or the title map's source, from the committed coastline data.
//
//   lavorel-maps DATA_DIR OUT_DIR        world2.bgi, gtlakes.bgi and miss.bgi into OUT_DIR,
//                                        and the two that carry text into OUT_DIR/fr in French
//   lavorel-maps --map NAME DATA_DIR OUT_DIR   only that one (world2, gtlakes or miss), so a
//                                        build draws the three at once
//   lavorel-maps --title DATA_DIR FILE   the source of frame/title_map_data.h into FILE
//   lavorel-maps --locate MAP X Y        the longitude and latitude a pixel of MAP shows
//   lavorel-maps --place MAP LON LAT     the pixels where a place shows on MAP
//
// MAP is world2, gtlakes or miss. --locate and --place end with status 1 when
// the pixel is a frame, a legend or off the map, or the place is not shown.
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>
#include <system_error>

#include "art/maps/locate.h"
#include "art/maps/maps.h"
#include "base/file_output.h"

namespace {

bool write_picture(const std::filesystem::path& file, const picture_file::Image& image) {
    const auto written = picture_file::write_picture(file, image.width, image.height, image.pixels, image.palette);
    if (!written) std::fprintf(stderr, "lavorel-maps: %s\n", written.reason().c_str());
    return written.ok();
}

// Every map, or only the one named `only`.
int write_pictures(const std::filesystem::path& data, const std::filesystem::path& out, std::string_view only = {}) {
    struct Map {
        const char* name;
        picture_file::Image (*make)(const std::filesystem::path&);
    };
    const Map maps_to_write[] = {{"world2.bgi", maps::make_world_map},
                                 {"gtlakes.bgi", maps::make_great_lakes_map},
                                 {"miss.bgi", maps::make_mississippi_map}};
    auto wanted = [only](const char* file) { return only.empty() || std::string(only) + ".bgi" == file; };
    for (const Map& map : maps_to_write)
        if (wanted(map.name) && !write_picture(out / map.name, map.make(data))) return 1;
    // The maps with labels, once more for each other language, into its own folder.
    struct Labelled {
        const char* name;
        picture_file::Image (*make)(const std::filesystem::path&, std::string_view);
    };
    const Labelled labelled[] = {{"world2.bgi", maps::make_world_map},
                                 {"gtlakes.bgi", [](const std::filesystem::path& d,
                                                    std::string_view l) { return maps::make_great_lakes_map(d, l); }},
                                 {"miss.bgi", [](const std::filesystem::path& d, std::string_view l) {
                                      return maps::make_mississippi_map(d, l);
                                  }}};
    bool labelled_wanted = false;
    for (const Labelled& map : labelled) labelled_wanted |= wanted(map.name);
    if (!labelled_wanted) return 0;
    for (const std::string& language : maps::picture_languages()) {
        std::error_code error;
        std::filesystem::create_directories(out / language, error);
        if (error) {
            std::fprintf(stderr, "lavorel-maps: cannot make %s: %s\n", (out / language).string().c_str(),
                         error.message().c_str());
            return 1;
        }
        for (const Labelled& map : labelled)
            if (wanted(map.name) && !write_picture(out / language / map.name, map.make(data, language))) return 1;
    }
    return 0;
}

int write_title(const std::filesystem::path& data, const std::filesystem::path& file) {
    const std::string source = maps::make_title_map_source(data);
    const auto written =
        base::write_whole_file(file, {reinterpret_cast<const std::uint8_t*>(source.data()), source.size()});
    if (!written) {
        std::fprintf(stderr, "lavorel-maps: cannot write %s: %s\n", file.string().c_str(), written.reason().c_str());
        return 1;
    }
    return 0;
}

bool number(const char* text, double& value) {
    char* end = nullptr;
    errno = 0;
    value = std::strtod(text, &end);
    return end != text && *end == '\0' && errno == 0 && std::isfinite(value);
}

bool whole_number(const char* text, int& value) {
    char* end = nullptr;
    errno = 0;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || errno != 0 || v < -100000 || v > 100000) return false;
    value = static_cast<int>(v);
    return true;
}

int locate(maps::MapName map, const char* name, int x, int y) {
    const maps::Location where = maps::locate(map, x, y);
    switch (where.kind) {
    case maps::Location::Kind::place:
        std::printf("%.3f %.3f%s%s\n", where.place.lon, where.place.lat, where.in_inset ? " in " : "",
                    where.in_inset ? where.what : "");
        return 0;
    case maps::Location::Kind::frame:
        std::printf("(%d,%d) of %s is the frame of %s\n", x, y, name, where.what);
        return 1;
    case maps::Location::Kind::legend:
        std::printf("(%d,%d) of %s is %s, not the map\n", x, y, name, where.what);
        return 1;
    case maps::Location::Kind::off_map: break;
    }
    std::printf("(%d,%d) is off the map of %s\n", x, y, name);
    return 1;
}

int place(maps::MapName map, const char* name, double lon, double lat) {
    const auto showings = maps::place_on(map, {lon, lat});
    for (const maps::Showing& at : showings) {
        const char* inset = at.in_inset ? maps::locate(map, at.x, at.y).what : "";
        std::printf("%d %d%s%s\n", at.x, at.y, at.in_inset ? " in " : "", inset);
    }
    if (showings.empty()) std::printf("%g %g is not shown on %s\n", lon, lat, name);
    return showings.empty() ? 1 : 0;
}

}  // namespace

constexpr const char* usage =
    "usage: lavorel-maps DATA_DIR OUT_DIR\n"
    "       lavorel-maps --map world2|gtlakes|miss DATA_DIR OUT_DIR\n"
    "       lavorel-maps --title DATA_DIR FILE\n"
    "       lavorel-maps --locate world2|gtlakes|miss X Y\n"
    "       lavorel-maps --place world2|gtlakes|miss LON LAT\n"
    "       lavorel-maps --help\n";

int main(int argc, char** argv) {
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    try {
        if (argc == 4 && std::string(argv[1]) == "--title") return write_title(argv[2], argv[3]);
        if (argc == 3 && argv[1][0] != '-') return write_pictures(argv[1], argv[2]);
        if (argc == 5 && std::string(argv[1]) == "--map") {
            if (!maps::map_named(argv[2])) {
                std::fprintf(stderr, "lavorel-maps: no map %s (world2, gtlakes or miss)\n", argv[2]);
                return 64;
            }
            return write_pictures(argv[3], argv[4], argv[2]);
        }
        if (argc == 5 && (std::string(argv[1]) == "--locate" || std::string(argv[1]) == "--place")) {
            const auto map = maps::map_named(argv[2]);
            if (!map) {
                std::fprintf(stderr, "lavorel-maps: no map %s (world2, gtlakes or miss)\n", argv[2]);
                return 64;
            }
            if (std::string(argv[1]) == "--locate") {
                int x = 0, y = 0;
                if (whole_number(argv[3], x) && whole_number(argv[4], y)) return locate(*map, argv[2], x, y);
            } else {
                double lon = 0, lat = 0;
                if (number(argv[3], lon) && number(argv[4], lat) && lat >= -90 && lat <= 90)
                    return place(*map, argv[2], lon, lat);
            }
            std::fprintf(stderr, "lavorel-maps: %s takes two numbers: %s %s\n", argv[1], argv[3], argv[4]);
            return 64;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lavorel-maps: %s\n", error.what());
        return 1;
    }
    std::fputs(usage, stderr);
    return 64;
}
