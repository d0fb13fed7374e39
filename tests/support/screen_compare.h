// Comparing screens in the tests: sprites read from image blocks and from the screen, boxes of
// what differs, counts of differing pixels, what a placed sprite should leave, pixels as text.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "frame/image_block.h"
#include "platform/screen.h"

namespace test_support {

// A sprite's pixels (colour numbers), row by row.
struct Sprite {
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;
    std::uint8_t at(int x, int y) const { return pixels[y * width + x]; }
};
// The pixels of an image block; empty for no block.
Sprite sprite_of(const ImageBlock& block);
// The pixels of a screen rectangle (inclusive) as a sprite.
Sprite capture(const platform::Screen& screen, int left, int top, int right, int bottom);
Sprite capture(const platform::Screen& screen, const platform::Rect& area);

// Inclusive box of the pixels that differ between two screens inside `area`; empty when none do.
platform::Rect differing_box(const platform::Screen& a, const platform::Screen& b, const platform::Rect& area);
// Inclusive box of the pixels that are not `colour` inside `area`.
platform::Rect box_not_of(const platform::Screen& screen, int colour, const platform::Rect& area);
// How many pixels inside `area` differ between the two screens.
int differences(const platform::Screen& a, const platform::Screen& b, const platform::Rect& area);

// `sprite` XORed into `screen` at (left, top), as putimage with XOR_PUT does.
void xor_put(platform::Screen& screen, const Sprite& sprite, int left, int top);

// A sprite placed on the screen at (left, top).
struct Placed {
    const Sprite* sprite;
    int left, top;
};
// Pixels of `area` that are not what `placed` shows where it lies and BLACK everywhere else.
int mismatches_on_black(const platform::Screen& screen, const platform::Rect& area, const std::vector<Placed>& placed);

// A pixel of a sprite and its colour.
struct SpritePixel {
    int x = 0, y = 0, colour = 0;
};
// The pixels that the pixels of `colour` shut in: those of other colours with
// no 4-connected way out of the sprite. An outline drawn round black has some,
// all BLACK.
std::vector<SpritePixel> enclosed_by_colour(const Sprite& sprite, int colour);
// The pixels that the 4-connected region of one colour holding (x, y) shuts
// in: none for a shape filled solid from that seed.
std::vector<SpritePixel> enclosed_by_region(const Sprite& sprite, int x, int y);
// Pixels of `colour` whose four neighbours are `colour` too: the inside of
// a filled shape; none for a shape drawn in outline.
int filled_pixels(const Sprite& sprite, int colour);

// The pixels of a rectangle of the current screen as rows of hex digits, '.'
// for colour 0: easy to compare against a small bitmap written in the test.
std::vector<std::string> pixels_of(int left, int top, int right, int bottom);

}  // namespace test_support
