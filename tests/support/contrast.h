// WCAG relative luminance of a shown colour and the contrast ratio of two luminances, for the
// tests that ask whether one thing on the screen stands out from another.
#pragma once

#include <cstdint>

namespace test_support {

// 0 (black) to 1 (white), of a colour as 0xRRGGBB.
double relative_luminance(std::uint32_t rgb);
// 1 (none) to 21 (black on white).
double contrast_ratio(double luminance_a, double luminance_b);

}  // namespace test_support
