// Shared helpers of the art tests.
#include "tests/art_pictures/art_harness.h"

#include <algorithm>
#include <cmath>

#include "frame/picture.h"
#include "platform/assets.h"
#include "graphics/graphics.h"
#include "tests/support/contrast.h"

namespace art_test {

std::filesystem::path data_folder() { return std::filesystem::path(LAVOREL_BINARY_DIR) / "bin" / "data"; }

// The session member is constructed before this body runs, so the headless session already exists
// when initgraph opens the graphics.
ArtSession::ArtSession() {
    platform::add_data_folder(data_folder());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
}

// ShowBGI takes no arguments, so both globals must be set before the call.
void show_picture(const char* name, int top) {
    picture_name = name;
    picture_top = static_cast<std::int16_t>(top);
    ShowBGI();
}

// The mask keeps the palette index within 0 to 15: colour 17 reads entry 1.
double luminance(int colour) {
    return test_support::relative_luminance(platform::palette_rgb(platform::screen())[colour & 15]);
}

double contrast(double a, double b) { return test_support::contrast_ratio(a, b); }

// Gives a palette index, not RGB; pass it to luminance() before comparing contrast.
std::uint8_t pixel(int x, int y) { return platform::screen().at(x, y); }

}  // namespace art_test
