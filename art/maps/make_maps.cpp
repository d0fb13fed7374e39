// lavorel-maps: writes the map pictures, or the title map's source, from the committed coastline data.
//
//   lavorel-maps DATA_DIR OUT_DIR        world2.bgi, gtlakes.bgi and miss.bgi into OUT_DIR
//   lavorel-maps --title DATA_DIR FILE   the source of frame/title_map_data.h into FILE
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>

#include "art/maps/maps.h"

namespace {

int write_pictures(const std::filesystem::path& data, const std::filesystem::path& out) {
    struct Map {
        const char* name;
        picture_file::Image (*make)(const std::filesystem::path&);
    };
    const Map maps_to_write[] = {{"world2.bgi", maps::make_world_map},
                                 {"gtlakes.bgi", maps::make_great_lakes_map},
                                 {"miss.bgi", maps::make_mississippi_map}};
    for (const Map& map : maps_to_write) {
        const picture_file::Image image = map.make(data);
        if (auto written = picture_file::write_picture(out / map.name, image.width, image.height, image.pixels,
                                                       image.palette);
            !written) {
            std::fprintf(stderr, "lavorel-maps: %s: %s\n", map.name, written.reason().c_str());
            return 1;
        }
    }
    return 0;
}

int write_title(const std::filesystem::path& data, const std::filesystem::path& file) {
    const std::string source = maps::make_title_map_source(data);
    std::ofstream out(file, std::ios::binary);
    out << source;
    if (!out) {
        std::fprintf(stderr, "lavorel-maps: cannot write %s\n", file.string().c_str());
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    try {
        if (argc == 4 && std::string(argv[1]) == "--title") return write_title(argv[2], argv[3]);
        if (argc == 3) return write_pictures(argv[1], argv[2]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lavorel-maps: %s\n", error.what());
        return 1;
    }
    std::fprintf(stderr,
                 "usage: lavorel-maps DATA_DIR OUT_DIR\n"
                 "       lavorel-maps --title DATA_DIR FILE\n");
    return 2;
}
