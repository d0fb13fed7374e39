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
// pixel of the last ship's sprite inside the frame lie on water, the ground
// under the crossing's label NEW WORLD be land, the Mississippi's mouth be well
// inside the frame, and the wreck's corner as near Matagorda Bay as can be.
// Not part of the build's outputs: it says what world_projection() and
// gulf_inset_projection() hold.
#include <algorithm>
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

// The ship sprite's drawn pixels, relative to its top-left corner: mast,
// sail and three rows of hull.
std::vector<std::pair<int, int>> ship_pixels() {
    std::vector<std::pair<int, int>> at;
    for (int y = 0; y <= 10; ++y) at.emplace_back(7, y);
    for (int y = 2; y <= 9; ++y)
        for (int x = 7 - (y - 2); x <= 7 + (y - 2) * 4 / 7; ++x) at.emplace_back(x, y);
    for (int x = 0; x <= 13; ++x) at.emplace_back(x, 11);
    for (int x = 1; x <= 12; ++x) at.emplace_back(x, 12);
    for (int x = 2; x <= 11; ++x) at.emplace_back(x, 13);
    return at;
}

int fit_inset(const std::filesystem::path& data) {
    const auto shore = maps::read_lines(data / "atlantic_shore.txt");
    const auto mask = maps::read_mask(data / "atlantic_mask.txt");
    const platform::Rect frame = maps::gulf_inset;
    const platform::Rect inside{frame.left + 1, frame.top + 1, frame.right - 1, frame.bottom - 1};
    const auto within = [&](int x, int y) {
        return x >= inside.left && x <= inside.right && y >= inside.top && y <= inside.bottom;
    };
    // The last ship's puts from the pirates' leaving to the wreck.
    const auto all = maps::voyage_positions();
    std::vector<std::pair<int, int>> ship;
    for (std::size_t i = 0; i < all.size(); ++i)
        if (all[i] == std::pair<int, int>{189, 162}) ship.assign(all.begin() + i, all.end());
    const auto sprite = ship_pixels();
    // What the crossing's label NEW WORLD (NOUVEAU MONDE) covers, 3 px round its letters.
    const platform::Rect label{18, 149, 159, 167};
    constexpr int unset = 1, land = 2, water = 3;
    double best_score = -1e9;
    for (double scale = 5.0; scale <= 9.01; scale += 0.25) {
        for (double turn = -14; turn <= 0.01; turn += 1) {
            for (double ax = 110; ax <= 113; ax += 1) {
                for (double ay = 175; ay <= 181; ay += 1) {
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
                        for (auto [dx, dy] : sprite)
                            if (within(x + dx, y + dy) && colour(x + dx, y + dy) != water) ++ship_off;
                    int label_off = 0;
                    for (int y = label.top; y <= label.bottom; ++y)
                        for (int x = label.left; x <= label.right; ++x)
                            if (colour(x, y) != land) ++label_off;
                    const ScreenPoint mouth = projection.project(maps::mississippi_mouth);
                    const double mouth_room = std::min(
                        {mouth.x - inside.left, inside.right - mouth.x, mouth.y - inside.top, inside.bottom - mouth.y});
                    const double km = maps::distance_km(projection.unproject({113, 176}), maps::matagorda_bay);
                    const double score =
                        -20.0 * ship_off - 20.0 * label_off + 2.0 * std::min(mouth_room, 10.0) - 0.05 * km + scale;
                    if (score > best_score) {
                        best_score = score;
                        std::printf(
                            "scale %.2f turn %.0f at (%.0f,%.0f): %d ship pixels off the water, %d label pixels "
                            "off land, mouth (%.0f,%.0f) %.0f px in, wreck %.0f km from the bay\n",
                            scale, turn, ax, ay, ship_off, label_off, mouth.x, mouth.y, mouth_room, km);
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
