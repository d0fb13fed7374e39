// lavorel-maps-fit: searches the Atlantic map's Mercator for the fit that serves the crossing scenes best.
//
//   lavorel-maps-fit DATA_DIR
//
// For each scale, turn and shift it draws the coastlines alone and scores the
// fit: every position of the ships' voyages must lie in the ocean's region
// (the one holding (314,147)); then as many GREEN seeds as can be on real land
// outside that region; then the labels over land or ocean. Prints the best.
// Not part of the build's outputs: it says what world_projection() holds.
#include <cmath>
#include <cstdio>
#include <utility>
#include <vector>

#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "art/maps/voyages.h"
#include "platform/graphics.h"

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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lavorel-maps-fit DATA_DIR\n");
        return 2;
    }
    const std::filesystem::path data = argv[1];
    const auto shore = maps::read_lines(data / "atlantic_shore.txt");
    const auto mask = maps::read_mask(data / "atlantic_mask.txt");
    const auto anchors = maps::voyage_positions();
    const auto seeds = maps::green_seeds_on_land();

    struct Label {
        int x, y, width, height;
        bool over_ocean;
    };
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    const auto label = [](const char* text, int x, int y, bool over_ocean) {
        return Label{x, y, textwidth(text), textheight(text), over_ocean};
    };
    const Label labels_to_place[] = {
        label("NEW WORLD", 20, 150, false), label("CANADA", 60, 100, false),
        label("FRANCE", 325, 130, false),   label("ATLANTIC", 176, 168, true),
        label("OCEAN", 203, 182, true)};

    double best_score = -1e9;
    for (double scale = 3.0; scale <= 3.25; scale += 0.025) {
        for (double turn = 1.0; turn <= 5.01; turn += 0.5) {
            for (int dx = -4; dx <= 4; ++dx) {
                for (int dy = -4; dy <= 4; ++dy) {
                    const maps::Mercator projection(scale, turn, maps::la_rochelle,
                                                    {323.0 + dx, 147.0 + dy});
                    maps::open_canvas(1);
                    maps::draw_lines(shore, "shore",
                                     [&](GeoPoint p) { return projection.project(p); }, 0);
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
                        if (pixels[index - 1] && pixels[index + 1] && pixels[index - w] &&
                            pixels[index + w])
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
                    const double score = -100.0 * anchors_off + 10.0 * seeds_on + seeds_clear +
                                         5.0 * labels - 0.1 * (std::abs(dx) + std::abs(dy));
                    if (score > best_score) {
                        best_score = score;
                        std::printf("scale %.3f turn %.1f at (%d,%d): %d anchors off the ocean, "
                                    "%d of %zu seeds on land (%d clear), labels %.2f of 5\n",
                                    scale, turn, 323 + dx, 147 + dy, anchors_off, seeds_on,
                                    seeds.size(), seeds_clear, labels);
                        std::fflush(stdout);
                    }
                }
            }
        }
    }
    return 0;
}
