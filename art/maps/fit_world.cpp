// lavorel-maps-fit: searches the Atlantic map's Mercator for the fit that serves the crossing scenes best.
//
//   lavorel-maps-fit DATA_DIR           the main map's Mercator
//   lavorel-maps-fit --inset DATA_DIR   the Gulf of Mexico inset's Mercator
//
// For each scale, turn and shift it draws the coastlines alone and scores the
// fit: every position of the ships' voyages must lie in the ocean's region
// (the one holding (314,147)); then as many GREEN seeds as can be on real land
// outside that region; then the labels over land or ocean. Prints the best.
// The inset's search draws the Gulf alone in its frame and asks that every
// put of the last ship inside the frame lie on water, the two southern GREEN
// seeds on land away from the coast, the two GREEN pixels on land, and the
// wreck's corner as near Matagorda Bay as can be.
// Not part of the build's outputs: it says what world_projection() and
// gulf_inset_projection() hold.
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "art/maps/canvas.h"
#include "art/maps/locate.h"
#include "art/maps/maps.h"
#include "art/maps/voyages.h"
#include "graphics/graphics.h"

namespace {

using maps::GeoPoint;
using maps::ScreenPoint;

std::vector<unsigned char> ocean_region(int seed_x, int seed_y) {
    const auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width, height = platform::screen_height;
    std::vector<unsigned char> in(pixels.size(), 0);
    std::vector<int> stack{seed_y * width + seed_x};
    if (pixels[stack[0]] == 0) return in;
    in[stack[0]] = 1;
    while (!stack.empty()) {
        const int at = stack.back();
        stack.pop_back();
        const int x = at % width, y = at / width;
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height) continue;
            const int index = n[1] * width + n[0];
            if (in[index] || pixels[index] == 0) continue;
            in[index] = 1;
            stack.push_back(index);
        }
    }
    return in;
}

int fit_inset(const std::filesystem::path& data) {
    const auto shore = maps::read_lines(data / "atlantic_shore.txt");
    const auto mask = maps::read_mask(data / "atlantic_mask.txt");
    const platform::Rect frame = maps::gulf_inset;
    const platform::Rect inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    std::vector<std::pair<int, int>> ship;
    for (auto [x, y] : maps::voyage_positions())
        if (x > frame.left && x < frame.right && y > frame.top && y < frame.bottom) ship.emplace_back(x, y);
    const std::pair<int, int> seeds[] = {{140, 186}, {154, 188}};
    const std::pair<int, int> green_pixels[] = {{162, 188}, {163, 187}};
    constexpr int unset = 1, land = 2, water = 3;
    double best_score = -1e9;
    for (double scale = 2.25; scale <= 2.601; scale += 0.025) {
        for (double turn = -52; turn <= -40; turn += 0.5) {
            for (double ax = 110; ax <= 113; ax += 0.5) {
                for (double ay = 176; ay <= 181; ay += 0.5) {
                    const maps::Mercator projection(scale, turn, maps::matagorda_bay, {ax, ay});
                    maps::open_canvas(unset);
                    maps::draw_lines(
                        shore, "shore", [&](GeoPoint p) { return projection.project(p); }, 0);
                    setcolor(0);
                    rectangle(frame.left, frame.top, frame.right, frame.bottom);
                    maps::colour_regions(
                        mask, [&](ScreenPoint p) { return projection.unproject(p); }, unset, land, water, inside);
                    const auto& pixels = platform::screen().pixels;
                    const auto colour = [&](int x, int y) { return pixels[y * platform::screen_width + x]; };
                    int ship_off = 0;
                    for (auto [x, y] : ship)
                        if (colour(x, y) != water) ++ship_off;
                    int seeds_on = 0;
                    for (auto [x, y] : seeds) {
                        bool clear = true;
                        for (int d = -1; d <= 1; ++d)
                            clear = clear && colour(x + d, y) == land && colour(x, y + d) == land;
                        if (clear) ++seeds_on;
                    }
                    int pixels_on = 0;
                    for (auto [x, y] : green_pixels)
                        if (colour(x, y) != water && mask.is_land(projection.unproject({double(x), double(y)})))
                            ++pixels_on;
                    const double km = maps::distance_km(projection.unproject({113, 176}), maps::matagorda_bay);
                    const double score = -100.0 * ship_off + 20.0 * seeds_on + 10.0 * pixels_on - 0.05 * km;
                    if (score > best_score) {
                        best_score = score;
                        std::printf(
                            "scale %.3f turn %.1f at (%.1f,%.1f): %d of %zu ship puts off the water, "
                            "%d of 2 seeds on land, %d of 2 pixels on land, wreck %.0f km from "
                            "the bay\n",
                            scale, turn, ax, ay, ship_off, ship.size(), seeds_on, pixels_on, km);
                        std::fflush(stdout);
                    }
                }
            }
        }
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--inset") return fit_inset(argv[2]);
    if (argc != 2) {
        std::fprintf(stderr, "usage: lavorel-maps-fit [--inset] DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const auto shore = maps::read_lines(data / "atlantic_shore.txt");
    const auto mask = maps::read_mask(data / "atlantic_mask.txt");
    const auto anchors = maps::voyage_positions();
    // The northern seeds; the southern two lie in the inset.
    auto seeds = maps::green_seeds();
    seeds.resize(seeds.size() - 2);

    struct Label {
        int x, y, width, height;
        bool over_ocean;
    };
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    const auto label = [](const char* text, int x, int y, bool over_ocean) {
        return Label{x, y, textwidth(text), textheight(text), over_ocean};
    };
    const Label labels_to_place[] = {label("NEW WORLD", 20, 150, false), label("CANADA", 60, 100, false),
                                     label("FRANCE", 325, 130, false), label("ATLANTIC", 176, 168, true),
                                     label("OCEAN", 203, 182, true)};

    double best_score = -1e9;
    for (double scale = 3.0; scale <= 3.25; scale += 0.025) {
        for (double turn = 1.0; turn <= 5.01; turn += 0.5) {
            for (int dx = -4; dx <= 4; ++dx) {
                for (int dy = -4; dy <= 4; ++dy) {
                    const maps::Mercator projection(scale, turn, maps::la_rochelle, {323.0 + dx, 147.0 + dy});
                    maps::open_canvas(1);
                    maps::draw_lines(
                        shore, "shore", [&](GeoPoint p) { return projection.project(p); }, 0);
                    const auto ocean = ocean_region(314, 147);
                    int anchors_off = 0;
                    for (auto [x, y] : anchors)
                        if (!ocean[y * platform::screen_width + x]) ++anchors_off;
                    int seeds_on = 0, seeds_clear = 0;
                    const auto& pixels = platform::screen().pixels;
                    for (auto [x, y] : seeds) {
                        const int index = y * platform::screen_width + x;
                        const bool land = mask.is_land(projection.unproject({double(x), double(y)}));
                        if (ocean[index] || pixels[index] == 0 || !land) continue;
                        ++seeds_on;
                        // A seed with coast all round it by a pixel survives small changes.
                        const int w = platform::screen_width;
                        if (pixels[index - 1] && pixels[index + 1] && pixels[index - w] && pixels[index + w])
                            ++seeds_clear;
                    }
                    // Labels: the share of each label's box over land (or over the ocean).
                    double labels = 0;
                    for (const Label& label : labels_to_place) {
                        int right = 0, total = 0;
                        for (int y = label.y; y < label.y + label.height; ++y)
                            for (int x = label.x; x < label.x + label.width; ++x) {
                                const int index = y * platform::screen_width + x;
                                ++total;
                                if (label.over_ocean == bool(ocean[index])) ++right;
                            }
                        labels += double(right) / total;
                    }
                    const double score = -100.0 * anchors_off + 10.0 * seeds_on + seeds_clear + 5.0 * labels -
                                         0.1 * (std::abs(dx) + std::abs(dy));
                    if (score > best_score) {
                        best_score = score;
                        std::printf(
                            "scale %.3f turn %.1f at (%d,%d): %d anchors off the ocean, "
                            "%d of %zu seeds on land (%d clear), labels %.2f of 5\n",
                            scale, turn, 323 + dx, 147 + dy, anchors_off, seeds_on, seeds.size(), seeds_clear, labels);
                        std::fflush(stdout);
                    }
                }
            }
        }
    }
    return 0;
}
