// Mercator and Lambert conformal conic, forward and inverse, on the sphere.
#include "art/maps/projection.h"

#include <cmath>
#include <numbers>

namespace maps {
namespace {

// Both projections share one scheme: the constructor works out the constants that make the anchor
// land on its screen position, project goes from degrees to pixels, and unproject undoes those
// steps in reverse order. Angles come in and go out in degrees but are radians inside. Results
// stay fractional and are not clipped to the screen.
constexpr double earth_radius_km = 6371.0;
constexpr double degree = std::numbers::pi / 180.0;

// Grows without bound towards the poles; latitude 0 gives 0 and 60 gives about 1.317.
double mercator_y(double lat) { return std::log(std::tan(std::numbers::pi / 4 + lat * degree / 2)); }

}  // namespace

Mercator::Mercator(double pixels_per_degree, double clockwise_degrees, GeoPoint anchor, ScreenPoint anchor_at)
    : scale_(pixels_per_degree),
      cos_(std::cos(clockwise_degrees * degree)),
      sin_(std::sin(clockwise_degrees * degree)),
      anchor_(anchor),
      anchor_at_(anchor_at),
      anchor_y_(mercator_y(anchor.lat)) {}

ScreenPoint Mercator::project(GeoPoint point) const {
    const double x = (point.lon - anchor_.lon) * scale_;
    // Dividing by degree puts y in the same unit as the longitude difference, so one scale serves
    // both axes; the minus sign turns north up.
    const double y = -(mercator_y(point.lat) - anchor_y_) / degree * scale_;
    // y grows downwards, so this turn is clockwise on the screen.
    return {anchor_at_.x + x * cos_ - y * sin_, anchor_at_.y + x * sin_ + y * cos_};
}

GeoPoint Mercator::unproject(ScreenPoint point) const {
    const double dx = point.x - anchor_at_.x, dy = point.y - anchor_at_.y;
    // The transposed rotation, which undoes the turn in project.
    const double x = dx * cos_ + dy * sin_;
    const double y = -dx * sin_ + dy * cos_;
    const double m = anchor_y_ - y / scale_ * degree;
    return {anchor_.lon + x / scale_, std::atan(std::sinh(m)) / degree};
}

LambertConic::LambertConic(double parallel_1, double parallel_2, double central_meridian, double pixels_per_km,
                           GeoPoint anchor, ScreenPoint anchor_at)
    : central_(central_meridian), scale_(pixels_per_km) {
    const double p1 = parallel_1 * degree, p2 = parallel_2 * degree;
    const auto t = [](double p) { return std::tan(std::numbers::pi / 4 + p / 2); };
    // The parallels must differ, or this is 0/0; 33 and 45 give about 0.63.
    n_ = std::log(std::cos(p1) / std::cos(p2)) / std::log(t(p2) / t(p1));
    f_ = std::cos(p1) * std::pow(t(p1), n_) / n_;
    // plane reads central_, n_ and f_, so they must be set first.
    const ScreenPoint at = plane(anchor);
    offset_x_ = anchor_at.x - at.x * scale_;
    offset_y_ = anchor_at.y + at.y * scale_;
}

ScreenPoint LambertConic::plane(GeoPoint point) const {
    const double rho = earth_radius_km * f_ / std::pow(std::tan(std::numbers::pi / 4 + point.lat * degree / 2), n_);
    const double theta = n_ * (point.lon - central_) * degree;
    return {rho * std::sin(theta), -rho * std::cos(theta)};
}

ScreenPoint LambertConic::project(GeoPoint point) const {
    const ScreenPoint p = plane(point);
    return {offset_x_ + p.x * scale_, offset_y_ - p.y * scale_};
}

GeoPoint LambertConic::unproject(ScreenPoint point) const {
    const double x = (point.x - offset_x_) / scale_;
    const double y = (offset_y_ - point.y) / scale_;
    const double rho = std::hypot(x, y) * (n_ < 0 ? -1 : 1);
    const double theta = std::atan2(x, -y);
    // At the cone's apex rho is 0, and a positive n_ then yields latitude 90.
    const double lat = 2 * std::atan(std::pow(earth_radius_km * f_ / rho, 1 / n_)) - std::numbers::pi / 2;
    return {central_ + theta / n_ / degree, lat / degree};
}

}  // namespace maps
