// Shared helpers of the art tests: the generated data folder, picture loading as the scenes do, colours.
#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

#include "tests/support/scripted_backend.h"
#include "platform/screen.h"

namespace art_test {

// Where the build writes the pictures and sounds.
std::filesystem::path data_folder();

// A headless session with the data folder searched and graphics open.
class ArtSession {
public:
    ArtSession();
    test_support::Session session;
};

// What a scene does to show a picture: picture_name, picture_top, ShowBGI.
void show_picture(const char* name, int top);

// WCAG relative luminance of a colour number through the screen's palette,
// and the contrast ratio of two luminances (1 to 21).
double luminance(int colour);
double contrast(double a, double b);
std::uint8_t pixel(int x, int y);

}  // namespace art_test
