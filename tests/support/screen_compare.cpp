// The tests' screen comparisons.
#include "tests/support/screen_compare.h"

#include <algorithm>

#include "picture/picture_file.h"
#include "platform/graphics.h"

namespace test_support {
namespace {

platform::Rect grow(platform::Rect box, int x, int y) {
    if (box.empty()) return {x, y, x, y};
    return {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
}

}  // namespace

Sprite sprite_of(const ImageBlock& block) {
    Sprite sprite;
    if (!block) return sprite;
    sprite.width = (block[0] | block[1] << 8) + 1;
    sprite.height = (block[2] | block[3] << 8) + 1;
    const std::size_t size = picture_file::block_size(sprite.width, sprite.height);
    sprite.pixels = picture_file::unpack_block({block.get(), size}, sprite.height);
    return sprite;
}

Sprite capture(const platform::Screen& screen, int left, int top, int right, int bottom) {
    Sprite sprite{right - left + 1, bottom - top + 1, {}};
    for (int y = top; y <= bottom; ++y) {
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
        for (int x = area.left; x <= area.right; ++x) count += a.at(x, y) != b.at(x, y);
    }
    return count;
}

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
            for (const Placed& p : placed) {
                const int sx = x - p.left;
                const int sy = y - p.top;
                if (sx >= 0 && sx < p.sprite->width && sy >= 0 && sy < p.sprite->height) expected = p.sprite->at(sx, sy);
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
            row += colour == 0 ? '.' : "0123456789ABCDEF"[colour];
        }
        rows.push_back(row);
    }
    return rows;
}

}  // namespace test_support
