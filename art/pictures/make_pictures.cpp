// lavorel-pictures: draws the pictures of the hunt, the death and the fort and writes them as picture files.
//
//   lavorel-pictures OUT_DIR            all six into OUT_DIR
//   lavorel-pictures OUT_DIR NAME...    only the named ones ("deer.bgi")
//   lavorel-pictures --help             this usage
#include <cstdio>
#include <exception>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

#include "art/pictures/pictures.h"

int main(int argc, char** argv) {
    constexpr const char* usage = "usage: lavorel-pictures OUT_DIR [NAME...]\n       lavorel-pictures --help\n";
    if (argc == 2 && (std::string_view(argv[1]) == "--help" || std::string_view(argv[1]) == "-h")) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (argc < 2 || argv[1][0] == '-') {
        std::fputs(usage, stderr);
        return 2;
    }
    const std::filesystem::path out = argv[1];
    const std::set<std::string> wanted(argv + 2, argv + argc);
    try {
        for (const art::Picture& picture : art::all_pictures()) {
            if (!wanted.empty() && !wanted.contains(picture.name)) continue;
            const picture_file::Image image = picture.make();
            if (auto written = picture_file::write_picture(out / picture.name, image.width, image.height, image.pixels,
                                                           image.palette);
                !written) {
                std::fprintf(stderr, "lavorel-pictures: %s\n", written.reason().c_str());
                return 1;
            }
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lavorel-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
