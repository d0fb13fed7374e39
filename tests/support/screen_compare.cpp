// The tests' screen comparisons.
#include "tests/support/screen_compare.h"

#include <algorithm>
#include <utility>

#include "picture/picture_file.h"
#include "graphics/graphics.h"

namespace test_support {
namespace {

// Widens an inclusive box just enough to hold (x, y). The scans below start from a default Rect
// and rely on it being empty: adding (3, 4) and then (7, 2) gives {3, 4, 3, 4} and then {3, 2, 7,
// 4}.
platform::Rect grow(platform::Rect box, int x, int y) {
    // The first pixel replaces the box outright, since min and max would otherwise mix the empty
    // box's own edges into the result.
    if (box.empty()) return {x, y, x, y};
    return {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
}

}  // namespace

Sprite sprite_of(const ImageBlock& block) {
    Sprite sprite;
    if (!block) return sprite;
    // The block opens with two 16-bit words, low byte first, holding width and height less one:
    // bytes 63 and 1 give 63 + 256 + 1 = 320.
    sprite.width = (block[0] | block[1] << 8) + 1;
    sprite.height = (block[2] | block[3] << 8) + 1;
    // The block pointer carries no length, so the size comes from the header just read, which must
    // therefore match what was allocated.
    const std::size_t size = picture_file::block_size(sprite.width, sprite.height);
    sprite.pixels = picture_file::unpack_block({block.get(), size}, sprite.height);
    return sprite;
}

Sprite capture(const platform::Screen& screen, int left, int top, int right, int bottom) {
    // Both edges belong to the rectangle, so columns 10 to 12 make a width of 3.
    Sprite sprite{right - left + 1, bottom - top + 1, {}};
    for (int y = top; y <= bottom; ++y) {
        // Rows run outermost because Sprite::at finds a pixel at y * width + x.
        for (int x = left; x <= right; ++x) sprite.pixels.push_back(screen.at(x, y));
    }
    return sprite;
}

Sprite capture(const platform::Screen& screen, const platform::Rect& area) {
    return capture(screen, area.left, area.top, area.right, area.bottom);
}

platform::Rect differing_box(const platform::Screen& a, const platform::Screen& b, const platform::Rect& area) {
    platform::Rect box;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (a.at(x, y) != b.at(x, y)) box = grow(box, x, y);
        }
    }
    return box;
}

platform::Rect box_not_of(const platform::Screen& screen, int colour, const platform::Rect& area) {
    platform::Rect box;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (screen.at(x, y) != colour) box = grow(box, x, y);
        }
    }
    return box;
}

int differences(const platform::Screen& a, const platform::Screen& b, const platform::Rect& area) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        // Each comparison adds 1 when the pixels differ and 0 when they match.
        for (int x = area.left; x <= area.right; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}

// Putting the same sprite twice in one place restores the screen. Nothing is clipped: a column
// beyond the right edge would land in the next row, so the sprite must lie wholly on the screen.
void xor_put(platform::Screen& screen, const Sprite& sprite, int left, int top) {
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            screen.pixels[(top + y) * platform::screen_width + left + x] ^= sprite.at(x, y);
        }
    }
}

int mismatches_on_black(const platform::Screen& screen, const platform::Rect& area, const std::vector<Placed>& placed) {
    int count = 0;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            int expected = 0;
            // A later entry overrides an earlier one where they overlap, and its pixels of colour
            // 0 count as well: each sprite covers its full rectangle. The list holds pointers, so
            // the sprites must outlive the call.
            for (const Placed& p : placed) {
                const int sx = x - p.left;
                const int sy = y - p.top;
                if (sx >= 0 && sx < p.sprite->width && sy >= 0 && sy < p.sprite->height)
                    expected = p.sprite->at(sx, sy);
            }
            if (screen.at(x, y) != expected) ++count;
        }
    }
    return count;
}

std::vector<std::string> pixels_of(int left, int top, int right, int bottom) {
    std::vector<std::string> rows;
    for (int y = top; y <= bottom; ++y) {
        std::string row;
        for (int x = left; x <= right; ++x) {
            const unsigned colour = getpixel(x, y);
            // The colour indexes the sixteen digits directly and must be 0 to 15; colour 10 gives
            // 'A'.
            row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
        }
        rows.push_back(row);
    }
    return rows;
}

namespace {

// The pixels outside `wall` that no 4-connected path from beyond the sprite's
// edges reaches.
std::vector<SpritePixel> enclosed(const Sprite& sprite, const std::vector<bool>& wall) {
    // The sprite with a one-pixel margin, from whose corner the outside is flooded.
    const int w = sprite.width + 2, h = sprite.height + 2;
    // Takes margin coordinates, one more than the sprite's: (1, 1) is the sprite's first pixel.
    // The margin itself is never wall, so the flood can go all the way round and enter from any
    // side.
    auto is_wall = [&](int x, int y) {
        return x >= 1 && y >= 1 && x <= sprite.width && y <= sprite.height && wall[(y - 1) * sprite.width + x - 1];
    };
    std::vector<bool> outside(static_cast<std::size_t>(w * h), false);
    std::vector<std::pair<int, int>> stack{{0, 0}};
    outside[0] = true;
    while (!stack.empty()) {
        const auto [x, y] = stack.back();
        stack.pop_back();
        // Only straight steps count, so walls that touch just at their corners still hold the
        // flood back.
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = x + dx, ny = y + dy;
            if (nx < 0 || ny < 0 || nx >= w || ny >= h || outside[ny * w + nx] || is_wall(nx, ny)) continue;
            // Marked when pushed, not when popped, so no cell enters the stack twice.
            outside[ny * w + nx] = true;
            stack.emplace_back(nx, ny);
        }
    }
    std::vector<SpritePixel> shut_in;
    for (int y = 0; y < sprite.height; ++y) {
        for (int x = 0; x < sprite.width; ++x) {
            // Neither wall nor reached from outside: a 3 by 3 sprite whose eight edge pixels are
            // wall yields only its centre, (1, 1).
            if (!wall[y * sprite.width + x] && !outside[(y + 1) * w + x + 1])
                shut_in.push_back({x, y, sprite.at(x, y)});
        }
    }
    return shut_in;
}

}  // namespace

std::vector<SpritePixel> enclosed_by_colour(const Sprite& sprite, int colour) {
    std::vector<bool> wall(sprite.pixels.size());
    for (std::size_t i = 0; i < wall.size(); ++i) wall[i] = sprite.pixels[i] == colour;
    return enclosed(sprite, wall);
}

// The wall is just the patch connected to (x, y), so a separate patch of the same colour inside it
// is reported too, unlike in enclosed_by_colour. The seed must lie within the sprite, as it is
// read unchecked.
std::vector<SpritePixel> enclosed_by_region(const Sprite& sprite, int x, int y) {
    const int colour = sprite.at(x, y);
    std::vector<bool> region(sprite.pixels.size(), false);
    std::vector<std::pair<int, int>> stack{{x, y}};
    region[y * sprite.width + x] = true;
    while (!stack.empty()) {
        const auto [px, py] = stack.back();
        stack.pop_back();
        for (const auto& [dx, dy] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const int nx = px + dx, ny = py + dy;
            if (nx < 0 || ny < 0 || nx >= sprite.width || ny >= sprite.height) continue;
            const std::size_t i = ny * sprite.width + nx;
            if (region[i] || sprite.pixels[i] != colour) continue;
            region[i] = true;
            stack.emplace_back(nx, ny);
        }
    }
    return enclosed(sprite, region);
}

int filled_pixels(const Sprite& sprite, int colour) {
    int count = 0;
    // The outermost rows and columns are skipped because they lack a neighbour: a solid 5 by 4
    // sprite counts 3 * 2 = 6, and one only two pixels wide counts none.
    for (int y = 1; y + 1 < sprite.height; ++y) {
        for (int x = 1; x + 1 < sprite.width; ++x) {
            count += sprite.at(x, y) == colour && sprite.at(x - 1, y) == colour && sprite.at(x + 1, y) == colour &&
                     sprite.at(x, y - 1) == colour && sprite.at(x, y + 1) == colour;
        }
    }
    return count;
}

}  // namespace test_support
