// The maps' pixels and places: which projection reads a pixel, and what covers it.
#include "art/maps/locate.h"

#include <cmath>
#include <algorithm>
#include <numbers>

#include "art/maps/maps.h"

namespace maps {
namespace {

// All four edges belong to the rectangle here, while strictly_within leaves them out; a pixel in
// the first but not the second is on the one-pixel frame.
bool within(platform::Rect r, int x, int y) { return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom; }
bool strictly_within(platform::Rect r, int x, int y) { return x > r.left && x < r.right && y > r.top && y < r.bottom; }

// Location keeps only the pointer to `what`, so callers pass string literals.
template <typename Projection>
Location place(const Projection& projection, int x, int y, bool in_inset, const char* what) {
    return {Location::Kind::place, projection.unproject({double(x), double(y)}), in_inset, what};
}

}  // namespace

std::optional<MapName> map_named(std::string_view name) {
    if (name.ends_with(".bgi")) name.remove_suffix(4);
    if (name == "world2") return MapName::world;
    if (name == "gtlakes") return MapName::great_lakes;
    if (name == "miss") return MapName::mississippi;
    return std::nullopt;
}

Location locate(MapName map, int x, int y) {
    // A default Location has the kind off_map.
    if (x < 0 || x >= platform::screen_width || y < 0 || y >= platform::screen_height) return {};
    switch (map) {
    case MapName::world:
        // The order matters: the title band wins over the map, and the inset's interior must
        // return before the frame test, since within() is true for the interior too.
        if (y <= world_title_band_bottom) return {Location::Kind::legend, {}, false, "the title band"};
        if (strictly_within(gulf_inset, x, y))
            return place(gulf_inset_projection(), x, y, true, "the Gulf of Mexico inset");
        if (within(gulf_inset, x, y)) return {Location::Kind::frame, {}, true, "the Gulf of Mexico inset"};
        return place(world_projection(), x, y, false, "");
    case MapName::great_lakes:
        if (strictly_within(griffon_inset, x, y)) {
            // Tested inside the interior only, so the frame's pixels beside the title still count
            // as frame.
            if (y >= griffon_inset_title_top)
                return {Location::Kind::legend, {}, true, "the northern Lake Michigan inset's title"};
            return place(griffon_inset_projection(), x, y, true, "the northern Lake Michigan inset");
        }
        if (within(griffon_inset, x, y)) return {Location::Kind::frame, {}, true, "the northern Lake Michigan inset"};
        return place(great_lakes_projection(), x, y, false, "");
    case MapName::mississippi:
        if (within(mississippi_legend, x, y)) return {Location::Kind::legend, {}, false, "the legend panel"};
        return place(mississippi_projection(), x, y, false, "");
    }
    return {};
}

// Projects the place through each of the map's projections, then asks locate() what the resulting
// pixel shows. A main-map pixel under the inset comes back with in_inset true, does not match the
// false passed in, and is dropped; so a place can have two showings, one or none.
std::vector<Showing> place_on(MapName map, GeoPoint where) {
    std::vector<Showing> showings;
    const auto add = [&](ScreenPoint p, bool in_inset) {
        const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
        // Written as a negated "less than" so that a NaN coordinate leaves here too; x and y are
        // used only past this test.
        if (!(std::abs(p.x) < 1e6 && std::abs(p.y) < 1e6)) return;
        const Location seen = locate(map, x, y);
        if (seen.kind == Location::Kind::place && seen.in_inset == in_inset) showings.push_back({x, y, in_inset});
    };
    switch (map) {
    case MapName::world:
        add(world_projection().project(where), false);
        add(gulf_inset_projection().project(where), true);
        break;
    case MapName::great_lakes:
        add(great_lakes_projection().project(where), false);
        add(griffon_inset_projection().project(where), true);
        break;
    case MapName::mississippi: add(mississippi_projection().project(where), false); break;
    }
    return showings;
}

// Haversine formula: one degree of latitude gives 2 * 6371 * asin(sin(0.5°)), about 111.2 km.
// Longitudes need no wrapping, as a difference of 359 degrees gives the same squared sine as one
// of 1 degree.
double distance_km(GeoPoint a, GeoPoint b) {
    constexpr double degree = std::numbers::pi / 180;
    const double h =
        std::pow(std::sin((b.lat - a.lat) * degree / 2), 2) +
        std::cos(a.lat * degree) * std::cos(b.lat * degree) * std::pow(std::sin((b.lon - a.lon) * degree / 2), 2);
    // For opposite points rounding can lift h just above 1, where asin would return NaN.
    return 2 * 6371 * std::asin(std::sqrt(std::min(1.0, h)));
}

}  // namespace maps
