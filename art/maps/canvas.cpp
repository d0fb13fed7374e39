// Map drawing on the in-memory screen: projected polylines, region colouring, reading pictures back.
#include "art/maps/canvas.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <stdexcept>
#include <string>

#include "i18n/catalogue.h"
#include "graphics/graphics.h"

namespace maps {
namespace {

// Points beyond this margin are off the screen for good; a piece with both
// ends past the same edge cannot cross it.
constexpr double margin = 2000;

// Both ends must lie past the same edge. A piece from x -2500 to x -2100 is dropped, while one
// from x -2500 to y -2500 is kept, because such a slanting piece may still cut a corner of the
// screen.
bool both_past_one_edge(ScreenPoint a, ScreenPoint b) {
    return (a.x < -margin && b.x < -margin) || (a.y < -margin && b.y < -margin) ||
           (a.x > platform::screen_width + margin && b.x > platform::screen_width + margin) ||
           (a.y > platform::screen_height + margin && b.y > platform::screen_height + margin);
}

// The clamp comes before the rounding, so a wildly projected point still fits an int and the
// doubled error term of draw_dotted_line cannot overflow.
int pixel(double v) { return static_cast<int>(std::lround(std::clamp(v, -30000.0, 30000.0))); }

// A match on the beginning of the line's kind: a longer kind that starts with `kind` is taken too,
// and an empty `kind` takes every line.
bool has_kind(const GeoLine& line, std::string_view kind) {
    return std::string_view(line.kind).substr(0, kind.size()) == kind;
}

template <typename Segment>
void each_segment(const std::vector<GeoLine>& lines, std::string_view kind, const Projector& project, Segment segment) {
    // A line of one point is handed on as a segment of zero length, which comes out as a single
    // dot. `from` moves on even past a skipped piece, so the next piece starts at its own true
    // end.
    for (const GeoLine& line : lines) {
        if (!has_kind(line, kind) || line.points.empty()) continue;
        ScreenPoint from = project(line.points.front());
        if (line.points.size() == 1) segment(from, from);
        for (std::size_t i = 1; i < line.points.size(); ++i) {
            const ScreenPoint to = project(line.points[i]);
            if (!both_past_one_edge(from, to)) segment(from, to);
            from = to;
        }
    }
}

}  // namespace

// initgraph has to come before the other graphics calls. bar includes its right and bottom edges,
// hence the - 1.
void open_canvas(int colour) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    setfillstyle(SOLID_FILL, colour);
    bar(0, 0, platform::screen_width - 1, platform::screen_height - 1);
}

// A segment is left out when both its rounded ends lie in `quiet`, edges included. One that merely
// crosses the rectangle, or has one end inside, is drawn whole. A `quiet` whose right is less than
// its left leaves out nothing.
void draw_lines(const std::vector<GeoLine>& lines, std::string_view kind, const Projector& project, int colour,
                platform::Rect quiet) {
    setcolor(colour);
    const auto in_quiet = [&](int x, int y) {
        return x >= quiet.left && x <= quiet.right && y >= quiet.top && y <= quiet.bottom;
    };
    each_segment(lines, kind, project, [&](ScreenPoint a, ScreenPoint b) {
        const int x0 = pixel(a.x), y0 = pixel(a.y), x1 = pixel(b.x), y1 = pixel(b.y);
        if (!(in_quiet(x0, y0) && in_quiet(x1, y1))) line(x0, y0, x1, y1);
    });
}

// Bresenham's line with `gap` unpainted pixels between dots: gap 2 paints steps 0, 3, 6, and gap 0
// gives a solid line. `gap` must be 0 or more, since -1 would make the remainder divide by zero.
void draw_dotted_line(int x0, int y0, int x1, int y1, int colour, int gap) {
    int phase = 0;
    // dy is kept negative so that one error term serves both axes. From (0,0) to (4,2), dx is 4,
    // dy -2 and error 2; the walk goes (0,0), (1,1), (2,1), (3,2), (4,2), and gap 1 paints the
    // first, third and last of these.
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int error = dx + dy;
    for (;;) {
        if (phase++ % (gap + 1) == 0) putpixel(x0, y0, colour);
        if (x0 == x1 && y0 == y1) break;
        // Taken once, before either test changes `error`, so that both axes are judged on the same
        // value and a step can be diagonal.
        const int e2 = 2 * error;
        if (e2 >= dy) {
            error += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            error += dx;
            y0 += sy;
        }
    }
}

void draw_dotted_lines(const std::vector<GeoLine>& lines, std::string_view kind, const Projector& project, int colour,
                       int gap) {
    // The dot count starts afresh with each segment, so the start of a drawn piece gets a dot, and
    // a line made of many short pieces looks denser than one long piece.
    each_segment(lines, kind, project, [&](ScreenPoint a, ScreenPoint b) {
        draw_dotted_line(pixel(a.x), pixel(a.y), pixel(b.x), pixel(b.y), colour, gap);
    });
}

// Gives each connected patch of `unset` pixels one colour by majority vote, so small differences
// between the mask and the drawn coast leave no specks. The borders must be on the screen first,
// in colours other than `unset`. `area` must lie within the screen, as the pixels are indexed
// directly, and a patch is judged by its part inside `area`.
void colour_regions(const LandMask& mask, const Unprojector& unproject, int unset, int land, int water,
                    platform::Rect area) {
    auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width;
    std::vector<int> region, stack;
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            if (pixels[y * width + x] != unset) continue;
            // Collect the region (4-connected, as floodfill sees it), marking it
            // visited with 0xFF, a value no colour number takes.
            region.clear();
            stack.assign(1, y * width + x);
            pixels[y * width + x] = 0xFF;
            while (!stack.empty()) {
                const int at = stack.back();
                stack.pop_back();
                region.push_back(at);
                const int px = at % width, py = at / width;
                const int next[4][2] = {{px - 1, py}, {px + 1, py}, {px, py - 1}, {px, py + 1}};
                for (const auto& n : next) {
                    if (n[0] < area.left || n[0] > area.right || n[1] < area.top || n[1] > area.bottom) continue;
                    const int index = n[1] * width + n[0];
                    if (pixels[index] != unset) continue;
                    // Marked when pushed, not when popped, so a pixel reached from two neighbours
                    // enters the stack once.
                    pixels[index] = 0xFF;
                    stack.push_back(index);
                }
            }
            // 30 land pixels against 20 of water give 10, so the whole region becomes land; 25
            // against 25 give 0, and a tie goes to water.
            long votes = 0;
            for (int at : region) {
                const GeoPoint place = unproject({double(at % width), double(at / width)});
                votes += mask.is_land(place) ? 1 : -1;
            }
            const auto colour = static_cast<std::uint8_t>(votes > 0 ? land : water);
            for (int at : region) pixels[at] = colour;
        }
    }
    // The pixels were written directly and not through a drawing call, so the screen has to be
    // told that they changed.
    platform::screen().mark_all_dirty();
}

namespace {

// The pixels of `text`'s letters as the scene draws them, drawn alone on the screen and taken away again.
std::vector<int> letters_of(const SceneText& text, std::string_view language) {
    auto& pixels = platform::screen().pixels;
    // The screen serves as scratch paper: its pixels and the language are put back before
    // returning, but the text style and colour 15 stay set.
    const std::vector<std::uint8_t> kept(pixels.begin(), pixels.end());
    const std::string was(i18n::language());
    i18n::set_language(language);
    // On a blank screen the pixels of value 15 are the letters alone, even if the map itself uses
    // colour 15.
    std::fill(pixels.begin(), pixels.end(), 0);
    settextstyle(text.font, HORIZ_DIR, text.size);
    setcolor(15);
    outtextxy(text.x, text.y, i18n::translate(text.english));
    i18n::set_language(was);
    std::vector<int> ink;
    for (int i = 0; i < static_cast<int>(pixels.size()); ++i)
        if (pixels[i] == 15) ink.push_back(i);
    std::copy(kept.begin(), kept.end(), pixels.begin());
    return ink;
}

}  // namespace

std::vector<SceneText> joined(std::initializer_list<std::span<const SceneText>> lists) {
    std::vector<SceneText> texts;
    for (const auto& list : lists) texts.insert(texts.end(), list.begin(), list.end());
    return texts;
}

// Prepares the ground for texts without drawing them: the area within 3 pixels of the letters
// takes its commonest colour, and a border in `edge` closes it off from other colours. The texts
// are handled in order, so a later one sees what an earlier one changed. A text without ink
// changes nothing.
void calm_under(const std::vector<SceneText>& texts, std::string_view language, int edge) {
    constexpr int reach = 3;
    auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width, height = platform::screen_height;
    for (const SceneText& text : texts) {
        std::vector<unsigned char> patch(pixels.size(), 0);
        for (int i : letters_of(text, language))
            for (int dy = -reach; dy <= reach; ++dy)
                for (int dx = -reach; dx <= reach; ++dx) {
                    const int x = i % width + dx, y = i / width + dy;
                    if (x >= 0 && x < width && y >= 0 && y < height) patch[y * width + x] = 1;
                }
        int count[256] = {};
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (patch[i]) ++count[pixels[i]];
        // Lines of `edge` inside the patch are what the calm takes away: they count as nothing,
        // unless the patch is mostly `edge` itself (a text on a plain band of it).
        int ground = static_cast<int>(std::max_element(count, count + 256) - count);
        // With 180 `edge` pixels, 120 of land and 100 of water, `edge` leads but 360 is below 400,
        // so it is struck out and land wins. With 220 `edge` pixels in 400 it would stay the
        // ground.
        if (ground != edge || count[edge] * 2 < std::accumulate(count, count + 256, 0)) {
            count[edge] = 0;
            ground = static_cast<int>(std::max_element(count, count + 256) - count);
        }
        for (std::size_t i = 0; i < pixels.size(); ++i)
            if (patch[i]) pixels[i] = static_cast<std::uint8_t>(ground);
        if (ground == edge) continue;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const int at = y * width + x;
                // The neighbours are looked up in `patch`, which does not change during this scan,
                // so the border stays one pixel wide and does not spread.
                if (patch[at] || pixels[at] == edge || pixels[at] == ground) continue;
                const bool touches = (x > 0 && patch[at - 1]) || (x + 1 < width && patch[at + 1]) ||
                                     (y > 0 && patch[at - width]) || (y + 1 < height && patch[at + width]);
                if (touches) pixels[at] = static_cast<std::uint8_t>(edge);
            }
    }
    platform::screen().mark_all_dirty();
}

namespace {

// The letters of `name` drawn with their top-left at (0, 0): the ink's offsets.
std::vector<std::pair<int, int>> letters_at_origin(const FeatureName& name) {
    auto& pixels = platform::screen().pixels;
    const std::vector<std::uint8_t> kept(pixels.begin(), pixels.end());
    std::fill(pixels.begin(), pixels.end(), 0);
    // Drawn away from the corner so that ink left of or above the text's origin is not cut off;
    // the offsets returned may therefore be negative. A pixel at (103,105) becomes (3,5).
    constexpr int ox = 100, oy = 100;
    settextstyle(SMALL_FONT, HORIZ_DIR, name.size);
    setcolor(15);
    if (name.stacked) {
        // A capital's own height and two rows between letters.
        outtextxy(ox, oy, "M");
        int top = platform::screen_height, bottom = 0;
        for (int i = 0; i < static_cast<int>(pixels.size()); ++i)
            if (pixels[i] == 15) {
                top = std::min(top, i / platform::screen_width);
                bottom = std::max(bottom, i / platform::screen_width);
            }
        // The measuring M must go, or it would be collected as part of the name. With its ink in
        // rows 102 to 108 the step is 9: seven rows of letter and two between.
        std::fill(pixels.begin(), pixels.end(), 0);
        const int widest = textwidth("M"), step = bottom - top + 3;
        const std::string text = name.text;
        for (std::size_t i = 0; i < text.size(); ++i) {
            // Letters are taken byte by byte, so a stacked name needs one byte per letter.
            // Narrower ones are centred on the width of the M.
            const std::string letter = text.substr(i, 1);
            outtextxy(ox + (widest - textwidth(letter.c_str())) / 2, oy + static_cast<int>(i) * step, letter.c_str());
        }
    } else if (name.line_step) {
        const std::string text = name.text;
        // Breaks at the space nearest the middle, the earlier one on a tie. GULF OF MEXICO has 14
        // characters and spaces at 4 and 7, so it splits at 7. Without a space the name stays on
        // one line.
        std::size_t split = text.find(' ');
        const auto off_middle = [&](std::size_t at) { return std::abs(int(at) - int(text.size() / 2)); };
        for (std::size_t at = split; at != std::string::npos; at = text.find(' ', at + 1))
            if (off_middle(at) < off_middle(split)) split = at;
        outtextxy(ox, oy, text.substr(0, split).c_str());
        if (split != std::string::npos) outtextxy(ox, oy + name.line_step, text.substr(split + 1).c_str());
    } else {
        outtextxy(ox, oy, name.text);
    }
    std::vector<std::pair<int, int>> ink;
    for (int i = 0; i < static_cast<int>(pixels.size()); ++i)
        if (pixels[i] == 15) ink.emplace_back(i % platform::screen_width - ox, i / platform::screen_width - oy);
    std::copy(kept.begin(), kept.end(), pixels.begin());
    return ink;
}

}  // namespace

// Writes the name as close to `near` as it fits and returns the box of its ink. `near` is where
// the text's origin should go, not its centre, and the search covers `reach` pixels each way. The
// two pixels around the ink must also be on the screen, on `ground` or `erasable`, and outside the
// `keep_clear` boxes.
platform::Rect write_on_ground(const FeatureName& name, ScreenPoint near, int reach, int ground, int erasable,
                               const std::vector<platform::Rect>& keep_clear, int colour) {
    const auto ink = letters_at_origin(name);
    const auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width, height = platform::screen_height;
    const auto fits = [&](int x0, int y0) {
        for (auto [dx, dy] : ink)
            for (int ey = -2; ey <= 2; ++ey)
                for (int ex = -2; ex <= 2; ++ex) {
                    const int x = x0 + dx + ex, y = y0 + dy + ey;
                    if (x < 0 || x >= width || y < 0 || y >= height) return false;
                    if (pixels[y * width + x] != ground && pixels[y * width + x] != erasable) return false;
                    for (const platform::Rect& r : keep_clear)
                        if (x >= r.left && x <= r.right && y >= r.top && y <= r.bottom) return false;
                }
        return true;
    };
    const int cx = static_cast<int>(std::lround(near.x)), cy = static_cast<int>(std::lround(near.y));
    int best_x = 0, best_y = 0, best = -1;
    for (int y = cy - reach; y <= cy + reach; ++y)
        for (int x = cx - reach; x <= cx + reach; ++x) {
            const int distance = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            // The cheap distance test comes first and spares most calls of `fits`. On equal
            // distance the place found first stays: the higher one, then the one further left.
            if ((best < 0 || distance < best) && fits(x, y)) {
                best = distance;
                best_x = x;
                best_y = y;
            }
        }
    // Thrown before anything of the name is written, so the map's pixels are as they were.
    if (best < 0) throw std::runtime_error(std::string("no room on the map for \"") + name.text + "\"");
    auto& screen = platform::screen();
    // Clears `erasable` lines from around the letters before the ink goes down; the other way
    // round, a name in the `erasable` colour would wipe itself out. `fits` has already checked
    // that these pixels are on the screen.
    for (auto [dx, dy] : ink)
        for (int ey = -2; ey <= 2; ++ey)
            for (int ex = -2; ex <= 2; ++ex) {
                auto& pixel = screen.pixels[(best_y + dy + ey) * width + best_x + dx + ex];
                if (pixel == erasable) pixel = static_cast<std::uint8_t>(ground);
            }
    // Starts inside out so that the first ink pixel sets all four sides; a name without ink
    // returns it in this state.
    platform::Rect box{width, height, -1, -1};
    for (auto [dx, dy] : ink) {
        const int x = best_x + dx, y = best_y + dy;
        screen.pixels[y * width + x] = static_cast<std::uint8_t>(colour);
        box = {std::min(box.left, x), std::min(box.top, y), std::max(box.right, x), std::max(box.bottom, y)};
    }
    screen.mark_all_dirty();
    return box;
}

// Row by row with both edges included: (10,20)-(12,21) gives 3 x 2 = 6 values.
std::vector<std::uint8_t> copy_area(platform::Rect area) {
    std::vector<std::uint8_t> out;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) out.push_back(platform::screen().at(x, y));
    return out;
}

// Reads the values in copy_area's order, so `area` needs the width and height of the copied one
// but may lie elsewhere. `pixels` must hold at least one value for each pixel of `area`.
void paste_area(platform::Rect area, const std::vector<std::uint8_t>& pixels) {
    std::size_t i = 0;
    for (int y = area.top; y <= area.bottom; ++y)
        for (int x = area.left; x <= area.right; ++x) putpixel(x, y, pixels[i++]);
}

// A snapshot: the pixels are copied as colour numbers, so later drawing does not alter the image,
// and the palette travels beside them.
picture_file::Image screen_picture(const std::array<std::uint8_t, 16>& palette) {
    picture_file::Image image;
    image.width = platform::screen_width;
    image.height = platform::screen_height;
    image.pixels.assign(platform::screen().pixels.begin(), platform::screen().pixels.end());
    image.palette = picture_file::full_palette(palette);
    return image;
}

}  // namespace maps
