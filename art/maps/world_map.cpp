// "world2.bgi": the Atlantic crossings' map, the New World on the left and France on the right.
//
// Mercator at 3.025 pixels a degree, turned 1 degree clockwise about La
// Rochelle, which lands at (325,151), as fitted by lavorel-maps-fit: the Bay
// of Biscay holds the ocean's seed, every put of the ships lies on the
// ocean, the westward voyage ends off Newfoundland and eleven of the GREEN
// seeds lie on real land. All water is drawn in
// the ocean's colour number, so seas the scale closes off (the Mediterranean,
// the Baltic) look the same as the ocean whatever the scene's fill reaches.
// The seeds of the crossing map's south-west lie in open ocean near 34 N: they
// fall on a cartouche with a scale of leagues, as old sea charts carry.
#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "platform/graphics.h"

namespace maps {
namespace {

// Colour numbers of the picture.
constexpr int coast = 0;
constexpr int unset = 1;
constexpr int new_world = 2;     // the scenes fill it, GREEN
constexpr int sail = 4;          // the ship's sail on the ocean: WHITE ^ LIGHTCYAN
constexpr int brown = 6;
constexpr int land = 7;
constexpr int ocean = 11;        // LIGHTCYAN, the scenes' ocean fill
constexpr int hull = 13;         // the ship's hull on the ocean: BROWN ^ LIGHTCYAN
constexpr int parchment = 14;

std::array<std::uint8_t, 16> world_palette() {
    std::array<std::uint8_t, 16> p = platform::default_palette;
    p[coast] = hardware(0, 0, 0);
    p[new_world] = hardware(0, 2, 0);
    p[sail] = hardware(3, 3, 2);
    p[brown] = hardware(2, 1, 0);
    p[land] = hardware(2, 1, 1);
    p[ocean] = hardware(1, 1, 3);
    p[hull] = hardware(1, 0, 0);
    p[parchment] = hardware(3, 3, 2);
    p[15] = hardware(3, 3, 3);
    return p;
}

// A scale of 150 sea leagues (7.5 degrees of latitude, 28 pixels at 34 N) in
// six cells of 25, framed, over open water south of Bermuda's latitude.
void draw_scale_cartouche() {
    setcolor(coast);
    rectangle(133, 181, 169, 196);
    rectangle(137, 185, 165, 189);
    const int dividers[] = {142, 146, 151, 156, 160};
    for (int x : dividers) line(x, 185, x, 189);
    line(137, 191, 137, 193);
    line(165, 191, 165, 193);
    line(151, 191, 151, 192);
    setfillstyle(SOLID_FILL, parchment);
    floodfill(134, 182, coast);
    const int cell_left[] = {137, 142, 146, 151, 156, 160};
    for (int i = 0; i < 6; ++i) {
        setfillstyle(SOLID_FILL, i % 2 ? brown : parchment);
        floodfill(cell_left[i] + 2, 187, coast);
    }
}

}  // namespace

Mercator world_projection() { return Mercator(3.025, 1.0, la_rochelle, {325, 151}); }

picture_file::Image make_world_map(const std::filesystem::path& data) {
    return make_world_map(data, world_projection());
}

picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection) {
    const auto shore = read_lines(data / "atlantic_shore.txt");
    const LandMask mask = read_mask(data / "atlantic_mask.txt");
    const Projector project = [&](GeoPoint p) { return projection.project(p); };
    const Unprojector unproject = [&](ScreenPoint p) { return projection.unproject(p); };

    open_canvas(unset);
    draw_lines(shore, "shore", project, coast);
    colour_regions(mask, unproject, unset, land, ocean,
                   {0, 0, platform::screen_width - 1, platform::screen_height - 1});
    draw_scale_cartouche();
    return screen_picture(world_palette());
}

}  // namespace maps
