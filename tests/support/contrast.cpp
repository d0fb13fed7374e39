/*
 * Turns each sRGB channel linear, weights the three into one luminance, and compares two
 * luminances in either order: black and white give 1.05 / 0.05 = 21.
 */
#include "tests/support/contrast.h"

#include <algorithm>
#include <cmath>

namespace test_support {

double relative_luminance(std::uint32_t rgb) {
    const auto channel = [](std::uint32_t value) {
        const double c = value / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 255) + 0.7152 * channel(rgb >> 8 & 255) + 0.0722 * channel(rgb & 255);
}

double contrast_ratio(double luminance_a, double luminance_b) {
    return (std::max(luminance_a, luminance_b) + 0.05) / (std::min(luminance_a, luminance_b) + 0.05);
}

}  // namespace test_support
