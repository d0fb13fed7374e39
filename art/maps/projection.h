// The map projections of the lesson's maps: from degrees to screen pixels and back.
#pragma once

#include "art/maps/geo_data.h"

namespace maps {

struct ScreenPoint {
    double x = 0, y = 0;  // pixels, x right, y down
};

// Mercator on the sphere, `pixels_per_degree` along the equator, turned
// `clockwise_degrees` about the point `anchor`, which lands on `anchor_at`.
class Mercator {
public:
    Mercator(double pixels_per_degree, double clockwise_degrees, GeoPoint anchor, ScreenPoint anchor_at);
    ScreenPoint project(GeoPoint point) const;
    GeoPoint unproject(ScreenPoint point) const;

private:
    double scale_, cos_, sin_;
    GeoPoint anchor_;
    ScreenPoint anchor_at_;
    double anchor_y_;
};

// Lambert conformal conic on a sphere of 6371 km, standard parallels
// `parallel_1` and `parallel_2`, central meridian `central_meridian`, north up,
// `pixels_per_km` at the standard parallels, with `anchor` landing on `anchor_at`.
class LambertConic {
public:
    LambertConic(double parallel_1, double parallel_2, double central_meridian, double pixels_per_km, GeoPoint anchor,
                 ScreenPoint anchor_at);
    ScreenPoint project(GeoPoint point) const;
    GeoPoint unproject(ScreenPoint point) const;

private:
    ScreenPoint plane(GeoPoint point) const;  // km, y north, before the anchor shift
    double n_, f_, central_, scale_;
    double offset_x_ = 0, offset_y_ = 0;
};

}  // namespace maps
