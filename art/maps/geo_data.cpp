// Reading the committed polylines and land masks.
#include "art/maps/geo_data.h"

#include <cmath>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "base/file_input.h"

namespace maps {

// Parses line-based text into polylines and land grids, and looks points up in a grid. Both
// readers open their file through one size-limited helper, skip empty and '#' lines, and throw
// with the file and line number when a line does not fit the format. A mask that is returned has
// every row filled, north row first, which the lookup's row * columns + column index relies on.
bool LandMask::is_land(GeoPoint point) const {
    const double step_x = (east - west) / columns;
    const double step_y = (north - south) / rows;
    // Floor rather than a bare cast: a point 0.3 cells west of the grid would truncate to column
    // 0, while floor gives -1, which the range check turns into water.
    const int column = static_cast<int>(std::floor((point.lon - west) / step_x));
    const int row = static_cast<int>(std::floor((north - point.lat) / step_y));
    if (column < 0 || column >= columns || row < 0 || row >= rows) return false;
    return land[static_cast<std::size_t>(row) * columns + column] != 0;
}

namespace {

// The committed data files are well under a megabyte each.
constexpr std::size_t data_file_limit = 16 * 1024 * 1024;

std::istringstream open(const std::filesystem::path& file) {
    auto text = base::read_regular_file(file, data_file_limit);
    if (!text) throw std::runtime_error("cannot read " + text.reason());
    return std::istringstream(std::move(*text));
}

[[noreturn]] void bad(const std::filesystem::path& file, int line_number) {
    throw std::runtime_error(file.string() + ":" + std::to_string(line_number) + ": cannot parse");
}

}  // namespace

std::vector<GeoLine> read_lines(const std::filesystem::path& file) {
    std::istringstream in = open(file);
    std::vector<GeoLine> lines;
    std::string text;
    int line_number = 0;
    while (std::getline(in, text)) {
        ++line_number;
        if (text.empty() || text[0] == '#') continue;
        if (text[0] == '>') {
            const auto start = text.find_first_not_of(" ", 1);
            lines.push_back(GeoLine{start == std::string::npos ? "" : text.substr(start), {}});
            continue;
        }
        std::istringstream fields(text);
        GeoPoint point;
        // A point needs an earlier '>' header, since it joins the last line opened.
        if (lines.empty() || !(fields >> point.lon >> point.lat)) bad(file, line_number);
        lines.back().points.push_back(point);
    }
    return lines;
}

LandMask read_mask(const std::filesystem::path& file) {
    std::istringstream in = open(file);
    LandMask mask;
    std::string text;
    int line_number = 0;
    bool have_header = false;
    int row = 0;
    while (std::getline(in, text)) {
        ++line_number;
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        if (!have_header) {
            std::string word;
            if (!(fields >> word >> mask.west >> mask.east >> mask.south >> mask.north >> mask.columns >> mask.rows) ||
                word != "mask" || mask.columns <= 0 || mask.rows <= 0 || mask.columns > 100000 || mask.rows > 100000)
                bad(file, line_number);
            // The cast comes before the product because 100000 by 100000 cells would overflow an
            // int.
            mask.land.assign(static_cast<std::size_t>(mask.columns) * mask.rows, 0);
            have_header = true;
            continue;
        }
        if (row >= mask.rows) bad(file, line_number);
        int column = 0;
        // Runs alternate from water: with 10 columns, "3 4 3" gives three water, four land and
        // three water cells. A row that begins with land starts with a run of 0.
        unsigned char value = 0;
        long run = 0;
        while (fields >> run) {
            if (run < 0 || column + run > mask.columns) bad(file, line_number);
            std::fill_n(mask.land.begin() + static_cast<std::size_t>(row) * mask.columns + column, run, value);
            column += static_cast<int>(run);
            value ^= 1;
        }
        if (column != mask.columns) bad(file, line_number);
        ++row;
    }
    // Catches a file that ends early, whose missing rows would otherwise stay water.
    if (!have_header || row != mask.rows) bad(file, line_number);
    return mask;
}

}  // namespace maps
