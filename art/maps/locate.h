// What place a pixel of a lesson map shows, and where a place shows on it: the maps' projections, insets and panels.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "art/maps/geo_data.h"

namespace maps {

enum class MapName { world, great_lakes, mississippi };

// "world2", "gtlakes" or "miss", with or without ".bgi".
std::optional<MapName> map_named(std::string_view name);

struct Location {
    enum class Kind { place, frame, legend, off_map };
    Kind kind = Kind::off_map;
    GeoPoint place;         // when kind is place
    bool in_inset = false;  // the place is read through the map's inset
    const char* what = "";  // the inset's or the panel's name, or ""
};

// The place a pixel shows, or that it is an inset's frame, a legend or title
// panel, or off the screen.
Location locate(MapName map, int x, int y);

struct Showing {
    int x = 0, y = 0;
    bool in_inset = false;
};

// Every pixel where a place shows: on the main map unless covered there, and
// in the inset when it lies inside it. Empty when the map does not show it.
std::vector<Showing> place_on(MapName map, GeoPoint place);

// Great-circle distance in km on a sphere of 6371 km.
double distance_km(GeoPoint a, GeoPoint b);

}  // namespace maps
