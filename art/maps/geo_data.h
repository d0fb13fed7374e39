// The committed coastline data of the maps: polylines in degrees and land masks, read from art/maps/data.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace maps {

struct GeoPoint {
    double lon = 0, lat = 0;  // degrees, east and north positive
};

struct GeoLine {
    std::string kind;  // "shore 1", "shore 2", "river", "border", "canada", ...
    std::vector<GeoPoint> points;
};

// Land (true) or water per cell of a regular grid of degrees, rows from the north.
struct LandMask {
    double west = 0, east = 0, south = 0, north = 0;
    int columns = 0, rows = 0;
    std::vector<unsigned char> land;
    // Land or water at a point; water outside the grid.
    bool is_land(GeoPoint point) const;
};

// Reads a polyline file ("> kind" headers, then "lon lat" lines; "#" comments).
// Throws std::runtime_error naming the file when it cannot be read or parsed.
std::vector<GeoLine> read_lines(const std::filesystem::path& file);
// Reads a mask file (a "mask W E S N COLUMNS ROWS" line, then one line of
// run lengths per row, water first). Throws std::runtime_error on a bad file.
LandMask read_mask(const std::filesystem::path& file);

}  // namespace maps
