// The 16-colour graphics library: settings, lines and shapes, fills, text, image blocks and the palette.
#include "graphics/graphics.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/backend.h"
#include "formats/block_codec.h"
#include "graphics/fonts.h"
#include "graphics/graphics_state.h"
#include "platform/screen.h"
#include "graphics/words.h"

namespace block_codec = formats::block_codec;

namespace graphics::internal {

GraphicsState& graphics_state() {
    static GraphicsState state;
    return state;
}

ConsoleCursor& console_cursor() {
    static ConsoleCursor cursor;
    return cursor;
}

}  // namespace graphics::internal

namespace {

using graphics::internal::graphics_state;
using platform::Rect;
using platform::screen_height;
using platform::screen_width;

platform::Screen& the_screen() { return platform::screen(); }

bool on_screen(int x, int y) {
    return static_cast<unsigned>(x) < static_cast<unsigned>(screen_width) &&
           static_cast<unsigned>(y) < static_cast<unsigned>(screen_height);
}

// Colour numbers are four bits; anything wider is cut so the palette lookup stays in range.
std::uint8_t colour_number(int color) { return static_cast<std::uint8_t>(color & 15); }

void plot(int x, int y, std::uint8_t color) {
    if (on_screen(x, y)) the_screen().pixels[y * screen_width + x] = color;
}

Rect bounds(int x1, int y1, int x2, int y2) {
    return Rect{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

// A horizontal run of one colour, clipped to the screen.
void fill_row(int left, int right, int y, std::uint8_t color) {
    if (y < 0 || y >= screen_height) return;
    left = std::max(left, 0);
    right = std::min(right, screen_width - 1);
    if (right < left) return;
    std::uint8_t* row = the_screen().pixels.data() + y * screen_width;
    std::fill(row + left, row + right + 1, color);
}

// Bresenham's line; both end points are drawn, pixels off the screen are skipped.
void draw_line(int x1, int y1, int x2, int y2, std::uint8_t color) {
    const Rect changed = bounds(x1, y1, x2, y2);
    // Always from the same end, so a line drawn again backwards in BLACK erases every pixel.
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const std::int64_t dx = std::abs(std::int64_t{x2} - x1);
    const std::int64_t dy = -std::abs(std::int64_t{y2} - y1);
    const int step_x = x1 < x2 ? 1 : -1;
    const int step_y = y1 < y2 ? 1 : -1;
    std::int64_t error = dx + dy;
    for (;;) {
        plot(x1, y1, color);
        if (x1 == x2 && y1 == y2) break;
        const std::int64_t twice = 2 * error;
        if (twice >= dy) {
            error += dy;
            x1 += step_x;
        }
        if (twice <= dx) {
            error += dx;
            y1 += step_y;
        }
    }
    the_screen().mark_dirty(changed);
}

// Calls `visit(dx, dy)` for each point of a midpoint circle of `radius` around
// the origin (points on the axes and diagonals may come twice).
template <typename Visit>
void circle_points(int radius, Visit visit) {
    int x = radius;
    int y = 0;
    int error = 1 - radius;
    while (x >= y) {
        visit(x, y), visit(-x, y), visit(x, -y), visit(-x, -y);
        visit(y, x), visit(-y, x), visit(y, -x), visit(-y, -x);
        ++y;
        if (error < 0) {
            error += 2 * y + 1;
        } else {
            --x;
            error += 2 * (y - x) + 1;
        }
    }
}

Rect around(int x, int y, int x_radius, int y_radius) {
    return Rect{x - x_radius, y - y_radius, x + x_radius, y + y_radius};
}

std::uint8_t fill_colour() {
    const auto& state = graphics_state();
    // EMPTY_FILL fills with the background, colour 0.
    return state.fill_pattern == EMPTY_FILL ? 0 : colour_number(state.fill_color);
}

void draw_bitmap_text(int x, int y, std::string_view text, int size, std::uint8_t color) {
    for (std::size_t pos = 0; pos < text.size();) {
        const std::uint8_t* glyph = graphics::fonts::default_glyph_for(graphics::fonts::next_character(text, pos));
        for (int row = 0; row < 8; ++row) {
            for (int column = 0; column < 8; ++column) {
                if (!(glyph[row] & (0x80 >> column))) continue;
                // Each dot of the 8 x 8 glyph becomes a size x size square.
                const int top = y + row * size;
                for (int dy = 0; dy < size; ++dy) {
                    fill_row(x + column * size, x + column * size + size - 1, top + dy, color);
                }
            }
        }
        x += 8 * size;
    }
}

// All black through the standard colours: how both a fresh graphics screen and the text screen begin.
void blank_screen() {
    auto& screen = the_screen();
    screen.pixels.fill(0);
    screen.palette = platform::default_palette;
    screen.palette_changed = true;
    screen.mark_all_dirty();
}

// spread[b] holds, in byte i, bit (7 - i) of b: one plane byte as eight pixels' bits.
constexpr std::array<std::uint64_t, 256> spread_table() {
    std::array<std::uint64_t, 256> table{};
    for (int b = 0; b < 256; ++b) {
        for (int i = 0; i < 8; ++i) {
            if (b & (0x80 >> i)) table[b] |= std::uint64_t{1} << (8 * i);
        }
    }
    return table;
}
constexpr auto spread = spread_table();

}  // namespace

namespace graphics::internal {

std::string quoted(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') out += '\\';
        out += c;
    }
    return out + '"';
}

void draw_console_cell(int x, int y, char32_t c, int foreground, int background) {
    const std::uint8_t* glyph = fonts::console_glyph_for(c);
    for (int row = 0; row < cell_height; ++row) {
        for (int column = 0; column < cell_width; ++column) {
            const bool ink = glyph[row] & (0x80 >> column);
            plot(x + column, y + row, colour_number(ink ? foreground : background));
        }
    }
    the_screen().mark_dirty(Rect{x, y, x + cell_width - 1, y + cell_height - 1});
}

}  // namespace graphics::internal

void initgraph(int* driver, int* mode, const char*) {
    if (driver && *driver == DETECT) {
        *driver = VGA;
        if (mode) *mode = VGAHI;
    }
    graphics_state() = graphics::internal::GraphicsState{};
    blank_screen();
    graphics::internal::forget_words();
    platform::record("graphics open");
}

void closegraph() {
    // The text screen's cells are drawn white on black into the same pixels.
    const auto to_text_screen = [] {
        blank_screen();
        graphics::internal::forget_words();
        graphics::internal::console_cursor() = graphics::internal::ConsoleCursor{};
    };
    // Recorded while the graphics are still up; the text screen comes even
    // when the record cannot be made, memory having run out.
    try {
        platform::record("graphics close");
    } catch (...) {
        to_text_screen();
        throw;
    }
    to_text_screen();
}

void clearviewport() {
    auto& screen = the_screen();
    screen.pixels.fill(0);
    screen.mark_all_dirty();
    graphics::internal::forget_words();
    graphics_state().x = 0;
    graphics_state().y = 0;
}

void setbkcolor(int color) {
    // Colour 0 is the background: its palette entry takes the standard value of `color`.
    auto& screen = the_screen();
    screen.palette[0] = platform::default_palette[colour_number(color)];
    screen.palette_changed = true;
    screen.mark_all_dirty();
}

void setcolor(int color) { graphics_state().color = colour_number(color); }

int getcolor() { return graphics_state().color; }

void setfillstyle(int pattern, int color) {
    graphics_state().fill_pattern = pattern;
    graphics_state().fill_color = colour_number(color);
}

void floodfill(int x, int y, int border) {
    auto& screen = the_screen();
    const std::uint8_t border_colour = colour_number(border);
    if (!on_screen(x, y) || screen.at(x, y) == border_colour) return;
    const std::uint8_t colour = fill_colour();

    // A pixel is filled once: the visited map lets a fill colour that is
    // already inside the area (or equal to the border) still come to an end.
    // It is static storage, not heap, so a fill never runs out of memory for it.
    static std::array<std::uint8_t, screen_width * screen_height> visited;
    visited.fill(0);
    std::uint8_t* pixels = screen.pixels.data();
    auto fillable = [&](int index) { return !visited[index] && pixels[index] != border_colour; };

    static std::vector<std::pair<int, int>> seeds;
    seeds.clear();
    seeds.emplace_back(x, y);
    Rect changed{x, y, x, y};
    while (!seeds.empty()) {
        const auto [seed_x, row] = seeds.back();
        seeds.pop_back();
        const int base = row * screen_width;
        if (!fillable(base + seed_x)) continue;
        int left = seed_x;
        while (left > 0 && fillable(base + left - 1)) --left;
        int right = seed_x;
        while (right < screen_width - 1 && fillable(base + right + 1)) ++right;
        std::fill(pixels + base + left, pixels + base + right + 1, colour);
        std::fill(visited.begin() + base + left, visited.begin() + base + right + 1, 1);
        changed = Rect{std::min(changed.left, left), std::min(changed.top, row), std::max(changed.right, right),
                       std::max(changed.bottom, row)};
        // One seed for each run of fillable pixels touching this span above and below.
        for (const int next : {row - 1, row + 1}) {
            if (next < 0 || next >= screen_height) continue;
            const int next_base = next * screen_width;
            bool in_run = false;
            for (int i = left; i <= right; ++i) {
                const bool open = fillable(next_base + i);
                if (open && !in_run) seeds.emplace_back(i, next);
                in_run = open;
            }
        }
    }
    screen.mark_dirty(changed);
}

void moveto(int x, int y) {
    graphics_state().x = x;
    graphics_state().y = y;
}

void lineto(int x, int y) {
    auto& state = graphics_state();
    draw_line(state.x, state.y, x, y, colour_number(state.color));
    state.x = x;
    state.y = y;
}

void line(int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2, colour_number(graphics_state().color)); }

void rectangle(int left, int top, int right, int bottom) {
    const std::uint8_t color = colour_number(graphics_state().color);
    draw_line(left, top, right, top, color);
    draw_line(right, top, right, bottom, color);
    draw_line(right, bottom, left, bottom, color);
    draw_line(left, bottom, left, top, color);
}

void circle(int x, int y, int radius) {
    if (radius < 0) return;
    const std::uint8_t color = colour_number(graphics_state().color);
    circle_points(radius, [&](int dx, int dy) { plot(x + dx, y + dy, color); });
    the_screen().mark_dirty(around(x, y, radius, radius));
}

void arc(int x, int y, int start_angle, int end_angle, int radius) {
    if (radius < 0) return;
    // An end below the start runs on through 360.
    std::int64_t end = end_angle;
    if (end < start_angle) end += (std::int64_t{start_angle} - end + 359) / 360 * 360;
    const double span = static_cast<double>(end - start_angle);
    double start = std::fmod(start_angle, 360.0);
    if (start < 0) start += 360.0;
    constexpr double slack = 1e-9;
    constexpr double degrees_per_radian = 180.0 / 3.14159265358979323846;
    const std::uint8_t color = colour_number(graphics_state().color);
    circle_points(radius, [&](int dx, int dy) {
        if (span < 360.0) {
            // Screen y grows downwards; angles grow counter-clockwise from the right.
            double angle = std::atan2(-dy, dx) * degrees_per_radian - start;
            if (angle < -slack) angle += 360.0;
            if (angle < -slack) angle += 360.0;
            if (angle > span + slack) return;
        }
        plot(x + dx, y + dy, color);
    });
    the_screen().mark_dirty(around(x, y, radius, radius));
}

void fillellipse(int x, int y, int x_radius, int y_radius) {
    if (x_radius < 0 || y_radius < 0) return;
    // Half the width of each row, from the middle row (0) to the top row
    // (y_radius). The ellipse reaches half a pixel past the top row's centre,
    // so the top and bottom rows are short runs rather than single points.
    std::vector<int> half(y_radius + 1);
    for (int row = 0; row <= y_radius; ++row) {
        const double t = row / (y_radius + 0.5);
        half[row] = static_cast<int>(std::lround(x_radius * std::sqrt(std::max(0.0, 1.0 - t * t))));
    }
    const std::uint8_t fill = fill_colour();
    for (int row = -y_radius; row <= y_radius; ++row) {
        const int w = half[std::abs(row)];
        fill_row(x - w, x + w, y + row, fill);
    }
    // The outline closes each step between rows, so it is connected and no
    // later 4-connected fill can leak through it.
    const std::uint8_t color = colour_number(graphics_state().color);
    for (int row = 0; row <= y_radius; ++row) {
        const int outer = half[row];
        const int inner = row == y_radius ? -outer : std::min(half[row + 1] + 1, outer);
        for (const int sign : {-1, 1}) {
            fill_row(x + inner, x + outer, y + sign * row, color);
            fill_row(x - outer, x - inner, y + sign * row, color);
        }
    }
    the_screen().mark_dirty(around(x, y, x_radius, y_radius));
}

void bar(int left, int top, int right, int bottom) {
    const Rect area = bounds(left, top, right, bottom);
    const std::uint8_t fill = fill_colour();
    for (int row = area.top; row <= area.bottom; ++row) fill_row(area.left, area.right, row, fill);
    the_screen().mark_dirty(area);
}

void putpixel(int x, int y, int color) {
    if (!on_screen(x, y)) return;
    plot(x, y, colour_number(color));
    the_screen().mark_dirty(Rect{x, y, x, y});
}

unsigned getpixel(int x, int y) { return on_screen(x, y) ? the_screen().at(x, y) : 0; }

void settextstyle(int font, int, int size) {
    auto& state = graphics_state();
    state.font = font == SMALL_FONT ? SMALL_FONT : DEFAULT_FONT;
    state.text_size = std::clamp(size, 1, 10);
}

void gettextsettings(textsettingstype* settings) {
    const auto& state = graphics_state();
    *settings = {state.font, HORIZ_DIR, state.text_size};
}

void outtextxy(int x, int y, const char* text) {
    const std::string_view line = text ? text : "";
    const auto& state = graphics_state();
    platform::record("text " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(state.color) + " " +
                     std::to_string(state.font) + " " + std::to_string(state.text_size) + " " +
                     graphics::internal::quoted(line));
    const std::uint8_t color = colour_number(state.color);
    graphics::internal::note_text(x, y, textwidth(text ? text : ""), textheight("H"), color, line);
    if (state.font == SMALL_FONT) {
        graphics::fonts::stroked_text(line, x, y, state.text_size,
                                      [color](int x1, int y1, int x2, int y2) { draw_line(x1, y1, x2, y2, color); });
        return;
    }
    draw_bitmap_text(x, y, line, state.text_size, color);
    const int width = 8 * state.text_size * graphics::fonts::character_count(line);
    the_screen().mark_dirty(Rect{x, y, x + width - 1, y + 8 * state.text_size - 1});
}

int textheight(const char*) {
    const auto& state = graphics_state();
    if (state.font == SMALL_FONT) return graphics::fonts::stroked_height(state.text_size);
    return 8 * state.text_size;
}

int textwidth(const char* text) {
    const std::string_view line = text ? text : "";
    const auto& state = graphics_state();
    if (state.font == SMALL_FONT) return graphics::fonts::stroked_width(line, state.text_size);
    return 8 * state.text_size * graphics::fonts::character_count(line);
}

unsigned imagesize(int left, int top, int right, int bottom) {
    const std::int64_t bytes =
        block_codec::block_bytes(std::abs(std::int64_t{right} - left) + 1, std::abs(std::int64_t{bottom} - top) + 1);
    return bytes >= block_codec::limit ? 0xFFFF : static_cast<unsigned>(bytes);
}

void getimage(int left, int top, int right, int bottom, void* bitmap) {
    if (!bitmap) return;
    const Rect area = bounds(left, top, right, bottom);
    const int width = area.right - area.left + 1;
    const int height = area.bottom - area.top + 1;
    // No buffer sized by imagesize can hold a block of 64 KiB or more
    // (imagesize gives 0xFFFF for it), so such a block is not written at all.
    if (block_codec::block_bytes(width, height) >= block_codec::limit) return;
    auto* block = static_cast<std::uint8_t*>(bitmap);
    block_codec::write_size(block, width, height);
    const int plane_bytes = block_codec::plane_bytes(width);
    for (int row = 0; row < height; ++row) {
        std::uint8_t* planes = block_codec::row_planes(block, width, row);
        std::memset(planes, 0, 4 * plane_bytes);
        const int y = area.top + row;
        for (int column = 0; column < width; ++column) {
            // Pixels off the screen read as colour 0.
            block_codec::put_colour(planes, plane_bytes, column, getpixel(area.left + column, y));
        }
    }
}

void putimage(int left, int top, const void* bitmap, int op) {
    if (!bitmap || (op != COPY_PUT && op != XOR_PUT)) return;
    const auto* block = static_cast<const std::uint8_t*>(bitmap);
    const int width = block_codec::read_word(block) + 1;
    const int height = block_codec::read_word(block + 2) + 1;
    // A block that would not fit between the left and right edges is not drawn at all.
    if (left < 0 || left + width > screen_width) return;
    const int plane_bytes = block_codec::plane_bytes(width);
    auto& screen = the_screen();
    int first_row = screen_height;
    int last_row = -1;
    for (int row = 0; row < height; ++row) {
        const int y = top + row;
        if (y < 0) continue;
        if (y >= screen_height) break;  // clipped at the bottom edge
        first_row = std::min(first_row, y);
        last_row = y;
        const std::uint8_t* planes = block_codec::row_planes(block, width, row);
        std::uint8_t* out = screen.pixels.data() + y * screen_width + left;
        for (int byte = 0; byte < plane_bytes; ++byte) {
            // Four plane bytes make the colour numbers of eight pixels, one per byte.
            const std::uint64_t eight = spread[planes[byte]] | spread[planes[plane_bytes + byte]] << 1 |
                                        spread[planes[2 * plane_bytes + byte]] << 2 |
                                        spread[planes[3 * plane_bytes + byte]] << 3;
            const int count = std::min(8, width - 8 * byte);
            std::uint8_t* target = out + 8 * byte;
            if (count == 8 && std::endian::native == std::endian::little) {
                std::uint64_t present = eight;
                if (op == XOR_PUT) {
                    std::memcpy(&present, target, 8);
                    // XOR with the same block twice gives back what was there.
                    present ^= eight;
                }
                std::memcpy(target, &present, 8);
                continue;
            }
            for (int i = 0; i < count; ++i) {
                const auto colour = static_cast<std::uint8_t>((eight >> (8 * i)) & 0xFF);
                target[i] = op == XOR_PUT ? static_cast<std::uint8_t>(target[i] ^ colour) : colour;
            }
        }
    }
    if (last_row >= 0) screen.mark_dirty(Rect{left, first_row, left + width - 1, last_row});
}

void setallpalette(const palettetype* palette) {
    if (!palette) return;
    auto& screen = the_screen();
    const int count = std::min<int>(palette->size, 16);
    for (int i = 0; i < count; ++i) {
        // A negative entry keeps what that colour number showed before.
        if (palette->colors[i] >= 0) screen.palette[i] = static_cast<std::uint8_t>(palette->colors[i] & 63);
    }
    screen.palette_changed = true;
    screen.mark_all_dirty();
}
