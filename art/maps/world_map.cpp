// "world2.bgi": the Atlantic crossings' map, the New World on the left and France on the right.
//
// Mercator at 3.025 pixels a degree, turned 1 degree clockwise about La
// Rochelle, which lands at (325,151), as fitted by lavorel-maps-fit: the Bay
// of Biscay holds the ocean's seed, every put of the ships lies on the
// ocean, the westward voyage ends off Newfoundland and the northern GREEN
// seeds lie on real land. All water is drawn in the ocean's colour number,
// so seas the scale closes off (the Mediterranean, the Baltic) look the same
// as the ocean whatever the scene's fill reaches.
//
// The last ship's course ends far west of the Mississippi's mouth, at
// (113,176), which no single projection that keeps the Atlantic true can put
// in the Gulf of Mexico: the Gulf lies turned some 40 degrees against the
// course. So the lower left holds a framed inset of the Gulf at its own scale
// (2.475 pixels a degree, lavorel-maps-fit --inset), turned 42.5 degrees, with a north arrow: the
// ship sails into it and runs aground at Matagorda Bay, and the crossing
// map's southern seeds fall on Yucatan and Honduras. Its water is drawn in
// the ocean's colour and its frame in colour 0, so no fill enters it.
//
// The top rows, where the narration and the captions stand, are a band of
// colour 0: a caption erased by drawing it again in BLACK leaves nothing.
// North American land that no GREEN seed reaches (Nova Scotia, Prince Edward
// Island, the islands) is drawn in the New World's GREEN; the seeded regions
// keep the neutral land colour until a scene's fill colours them.
#include <algorithm>
#include <cmath>

#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "picture/picture_words.h"
#include "art/maps/voyages.h"
#include "platform/graphics.h"

namespace maps {
namespace {

// Colour numbers of the picture.
constexpr int coast = 0;
constexpr int unset = 1;
constexpr int new_world = 2;  // GREEN, the scenes' fill
constexpr int sail = 4;       // the ship's sail on the ocean: WHITE ^ LIGHTCYAN
constexpr int brown = 6;
constexpr int land = 7;
constexpr int ocean = 11;  // LIGHTCYAN, the scenes' ocean fill
constexpr int hull = 13;   // the ship's hull on the ocean: BROWN ^ LIGHTCYAN
constexpr int white = 15;

std::array<std::uint8_t, 16> world_palette() {
    std::array<std::uint8_t, 16> p = platform::default_palette;
    p[coast] = hardware(0, 0, 0);
    p[new_world] = hardware(0, 2, 0);
    p[sail] = hardware(3, 3, 2);
    p[brown] = hardware(2, 1, 0);
    p[land] = hardware(2, 1, 1);
    p[ocean] = hardware(1, 1, 3);
    p[hull] = hardware(1, 0, 0);
    p[white] = hardware(3, 3, 3);
    return p;
}

platform::Rect inside(platform::Rect r) { return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

// The Gulf alone on the screen, inside its frame; returns those pixels.
std::vector<std::uint8_t> draw_gulf(const std::vector<GeoLine>& shore, const LandMask& mask) {
    const Mercator projection = gulf_inset_projection();
    open_canvas(unset);
    draw_lines(
        shore, "shore", [&](GeoPoint p) { return projection.project(p); }, coast);
    setcolor(coast);
    rectangle(gulf_inset.left, gulf_inset.top, gulf_inset.right, gulf_inset.bottom);
    colour_regions(
        mask, [&](ScreenPoint p) { return projection.unproject(p); }, unset, land, ocean, inside(gulf_inset));
    return copy_area(inside(gulf_inset));
}

// A north arrow on the inset's Mexican land, clear of the ship's course,
// turned as the inset is: a shaft and a head in colour 0, an "N" by the tip.
void draw_north_arrow() {
    const Mercator projection = gulf_inset_projection();
    const ScreenPoint base{118, 200};
    // Straight north of the base, in the inset's own turn.
    const GeoPoint at = projection.unproject(base);
    const ScreenPoint north = projection.project({at.lon, at.lat + 3});
    const double dx = north.x - base.x, dy = north.y - base.y, length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    const ScreenPoint tip{base.x + ux * 9, base.y + uy * 9};
    setcolor(coast);
    line(px(base.x), px(base.y), px(tip.x), px(tip.y));
    line(px(tip.x), px(tip.y), px(tip.x - ux * 3 - uy * 2), px(tip.y - uy * 3 + ux * 2));
    line(px(tip.x), px(tip.y), px(tip.x - ux * 3 + uy * 2), px(tip.y - uy * 3 - ux * 2));
    // The "N", three strokes of four rows, just beyond the tip.
    const int nx = px(tip.x + ux * 4) - 1, ny = px(tip.y + uy * 4) - 3;
    line(nx, ny, nx, ny + 3);
    line(nx, ny, nx + 2, ny + 3);
    line(nx + 2, ny, nx + 2, ny + 3);
}

// Land regions of North America that hold no GREEN seed of either crossing
// scene take the New World's colour; the seeded ones stay neutral land.
void colour_the_new_world() {
    auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width, height = platform::screen_height;
    std::vector<unsigned char> seeded(pixels.size(), 0);
    for (auto [x, y] : green_seeds()) seeded[y * width + x] = 1;
    const Mercator main = world_projection(), gulf = gulf_inset_projection();
    std::vector<int> region, stack;
    std::vector<unsigned char> seen(pixels.size(), 0);
    for (int start = 0; start < width * height; ++start) {
        if (pixels[start] != land || seen[start]) continue;
        region.clear();
        stack.assign(1, start);
        seen[start] = 1;
        bool has_seed = false;
        double lon = 0, lat = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            region.push_back(at);
            has_seed = has_seed || seeded[at];
            const int x = at % width, y = at / width;
            const bool in_gulf =
                x > gulf_inset.left && x < gulf_inset.right && y > gulf_inset.top && y < gulf_inset.bottom;
            const GeoPoint place = (in_gulf ? gulf : main).unproject({double(x), double(y)});
            lon += place.lon;
            lat += place.lat;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height) continue;
                const int index = n[1] * width + n[0];
                if (pixels[index] != land || seen[index]) continue;
                seen[index] = 1;
                stack.push_back(index);
            }
        }
        lon /= region.size();
        lat /= region.size();
        // North and Central America and the Caribbean, not Greenland or South America.
        const bool north_american = lon < -50 && lat > 7;
        if (north_american && !has_seed)
            for (int at : region) pixels[at] = new_world;
    }
    platform::screen().mark_all_dirty();
}

}  // namespace

PictureLabel gulf_inset_label(std::string_view language) {
    // Under the frame, over open ocean east of Florida, in colour 0 so the
    // ocean's fill leaves it standing.
    const platform::Rect room{gulf_inset.left, gulf_inset.bottom + 1, gulf_inset.left + 100, gulf_inset.bottom + 11};
    const auto label = [&](const char* text) {
        return PictureLabel{text, gulf_inset.left + 1, gulf_inset.bottom + 2, coast, 3, room};
    };
    return label(picture_file::picture_label("GULF OF MEXICO", language).data());
}

Mercator world_projection() { return Mercator(3.025, 1.0, la_rochelle, {325, 151}); }
Mercator gulf_inset_projection() { return Mercator(2.475, -42.5, matagorda_bay, {111.5, 177}); }

picture_file::Image make_world_map(const std::filesystem::path& data) {
    return make_world_map(data, world_projection());
}

picture_file::Image make_world_map(const std::filesystem::path& data, std::string_view language) {
    return make_world_map(data, world_projection(), language);
}

picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection) {
    return make_world_map(data, projection, "en");
}

picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection,
                                   std::string_view language) {
    const PictureLabel name = gulf_inset_label(language);
    const auto shore = read_lines(data / "atlantic_shore.txt");
    const LandMask mask = read_mask(data / "atlantic_mask.txt");
    const std::vector<std::uint8_t> gulf = draw_gulf(shore, mask);

    open_canvas(unset);
    draw_lines(
        shore, "shore", [&](GeoPoint p) { return projection.project(p); }, coast);
    colour_regions(mask, [&](ScreenPoint p) { return projection.unproject(p); }, unset, land, ocean,
                   {0, 0, platform::screen_width - 1, platform::screen_height - 1});
    setfillstyle(SOLID_FILL, coast);
    bar(0, 0, platform::screen_width - 1, world_title_band_bottom);
    paste_area(inside(gulf_inset), gulf);
    setcolor(coast);
    rectangle(gulf_inset.left, gulf_inset.top, gulf_inset.right, gulf_inset.bottom);
    draw_north_arrow();
    settextstyle(SMALL_FONT, HORIZ_DIR, name.size);
    setcolor(name.colour);
    outtextxy(name.x, name.y, name.text);
    colour_the_new_world();
    return screen_picture(world_palette());
}

}  // namespace maps
