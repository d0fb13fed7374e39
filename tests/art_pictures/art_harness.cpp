// Shared helpers of the art tests.
#include "tests/art_pictures/art_harness.h"

#include <algorithm>
#include <cmath>

#include "frame/picture.h"
#include "platform/assets.h"
#include "graphics/graphics.h"

namespace art_test {

std::filesystem::path data_folder() { return std::filesystem::path(LAVOREL_BINARY_DIR) / "bin" / "data"; }

ArtSession::ArtSession() {
    platform::add_data_folder(data_folder());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

void show_picture(const char* name, int top) {
    picture_name = name;
    picture_top = static_cast<std::int16_t>(top);
    ShowBGI();
}

double luminance(int colour) {
    const std::uint32_t rgb = platform::palette_rgb(platform::screen())[colour & 15];
    auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 255) + 0.7152 * channel(rgb >> 8 & 255) + 0.0722 * channel(rgb & 255);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

std::uint8_t pixel(int x, int y) { return platform::screen().at(x, y); }

}  // namespace art_test
