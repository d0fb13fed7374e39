// The title screen's map of Canada as data: outline polylines, fill seeds and gap pixels, in screen pixels.
//
// title_map draws each polyline in RED (moveto its first point, lineto the
// rest), flood-fills LIGHTRED from every seed up to RED, then puts the gap
// pixels. Everything lies within x 82-610, y 51-366.
#pragma once

#include <array>
#include <iterator>

namespace title_map_data {

struct MapPoint {
    short x, y;
};
struct MapPolyline {
    const MapPoint* points;
    short count;
};
struct GapPixel {
    short x, y;
    unsigned char color;  // RED (4) or LIGHTRED (12)
};

constexpr MapPoint mainland[] = {{100, 100}, {600, 100}, {600, 360}, {100, 360}, {100, 100}};

constexpr MapPolyline polylines[] = {
    {mainland, static_cast<short>(std::size(mainland))},
};

constexpr std::array<MapPoint, 11> seeds = {{
    {300, 200}, {300, 200}, {300, 200}, {300, 200}, {300, 200}, {300, 200},
    {300, 200}, {300, 200}, {300, 200}, {300, 200}, {300, 200},
}};

// std::array, so that the list may be empty.
constexpr std::array<GapPixel, 0> gap_pixels = {};

}  // namespace title_map_data
