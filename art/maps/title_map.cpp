// The title map of Canada, from the same coastline data, as the source text of frame/title_map_data.h.
//
// Lambert conformal conic, standard parallels 49 and 77 N, central meridian
// 95 W, fitted into x 82-610, y 51-366. The outline is DCW's Canada (its
// mainland north of the St. Lawrence, the land south of it, and the largest
// islands), the lakes inside it from GSHHG, and the neighbours' outlines
// (the United States, Alaska, Greenland) cut at the frame. Hudson Bay, the
// lakes (the Great Lakes from the border to their shores) and the neighbours
// stay white. The tables keep
// the format title_map (frame/title.cpp) reads: polylines in RED, one seed
// for each land region filled LIGHTRED, and gap pixels (none needed).
#include <algorithm>
#include <cmath>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "graphics/graphics.h"

namespace maps {
namespace {

struct Pixel {
    int x, y;
    bool operator==(const Pixel&) const = default;
};

struct Named {
    const char* name;
    GeoPoint inside;
};

// Places that name the land regions and lakes they lie in.
constexpr Named land_names[] = {
    {"mainland", {-100, 56}},      {"south_of_st_lawrence", {-66, 46.5}},
    {"baffin", {-72, 68}},         {"victoria", {-110, 71}},
    {"ellesmere", {-80, 80}},      {"newfoundland", {-56, 48.5}},
    {"banks", {-121, 73}},         {"devon", {-87, 75.3}},
    {"southampton", {-84, 64.3}},  {"axel_heiberg", {-91, 79.5}},
    {"melville", {-110, 75.5}},    {"prince_of_wales", {-99, 72.5}},
    {"vancouver", {-125.5, 49.6}}, {"somerset", {-94, 73.2}},
};
constexpr Named lake_names[] = {
    {"great_bear", {-121, 66}},    {"great_slave", {-114, 61.5}}, {"winnipeg", {-97.5, 52.5}},
    {"athabasca", {-109.5, 59.2}}, {"reindeer", {-102.3, 57.3}},  {"winnipegosis", {-100, 52.5}},
    {"nettilling", {-70.5, 66.5}}, {"superior", {-87.5, 47.7}},   {"michigan", {-87, 44}},
    {"huron", {-82.4, 44.5}},      {"erie", {-81.2, 42.2}},       {"ontario", {-77.8, 43.6}},
};

constexpr platform::Rect frame_box{82, 51, 610, 366};
constexpr int region_count = 11;

bool inside(const std::vector<ScreenPoint>& ring, ScreenPoint p) {
    bool in = false;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++) {
        const ScreenPoint a = ring[i], b = ring[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) in = !in;
    }
    return in;
}

double area(const std::vector<ScreenPoint>& ring) {
    double sum = 0;
    for (std::size_t i = 0, j = ring.size() - 1; i < ring.size(); j = i++)
        sum += ring[j].x * ring[i].y - ring[i].x * ring[j].y;
    return std::abs(sum) / 2;
}

std::vector<ScreenPoint> projected(const GeoLine& line, const LambertConic& projection) {
    std::vector<ScreenPoint> out;
    for (const GeoPoint& p : line.points) out.push_back(projection.project(p));
    return out;
}

std::vector<Pixel> to_pixels(const std::vector<ScreenPoint>& points) {
    std::vector<Pixel> out;
    for (const ScreenPoint& p : points) {
        const Pixel pixel{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
        if (out.empty() || !(out.back() == pixel)) out.push_back(pixel);
    }
    return out;
}

// The pieces of a polyline inside the frame (Liang-Barsky on each segment).
std::vector<std::vector<ScreenPoint>> clip(const std::vector<ScreenPoint>& line) {
    std::vector<std::vector<ScreenPoint>> pieces;
    std::vector<ScreenPoint> piece;
    const double left = frame_box.left, right = frame_box.right;
    const double top = frame_box.top, bottom = frame_box.bottom;
    for (std::size_t i = 1; i < line.size(); ++i) {
        const ScreenPoint a = line[i - 1], b = line[i];
        double t0 = 0, t1 = 1;
        const double dx = b.x - a.x, dy = b.y - a.y;
        const double p[4] = {-dx, dx, -dy, dy};
        const double q[4] = {a.x - left, right - a.x, a.y - top, bottom - a.y};
        bool visible = true;
        for (int k = 0; k < 4 && visible; ++k) {
            if (p[k] == 0) {
                visible = q[k] >= 0;
            } else {
                const double t = q[k] / p[k];
                if (p[k] < 0)
                    t0 = std::max(t0, t);
                else
                    t1 = std::min(t1, t);
                visible = t0 <= t1;
            }
        }
        if (!visible) {
            if (piece.size() > 1) pieces.push_back(piece);
            piece.clear();
            continue;
        }
        const ScreenPoint from{a.x + t0 * dx, a.y + t0 * dy}, to{a.x + t1 * dx, a.y + t1 * dy};
        if (piece.empty() || t0 > 0) {
            if (piece.size() > 1) pieces.push_back(piece);
            piece.assign(1, from);
        }
        piece.push_back(to);
        if (t1 < 1) {
            pieces.push_back(piece);
            piece.clear();
        }
    }
    if (piece.size() > 1) pieces.push_back(piece);
    return pieces;
}

struct Polyline {
    std::string name;
    std::vector<Pixel> points;
};

void draw(const std::vector<Pixel>& points) {
    moveto(points[0].x, points[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) lineto(points[i].x, points[i].y);
}

// The background pixel inside `ring` (and in no lake) farthest from any
// drawn line, found on the screen after every outline is drawn.
Pixel seed_inside(const std::vector<ScreenPoint>& ring, const std::vector<std::vector<ScreenPoint>>& lakes) {
    double min_x = 1e9, min_y = 1e9, max_x = -1e9, max_y = -1e9;
    for (const ScreenPoint& p : ring) {
        min_x = std::min(min_x, p.x), max_x = std::max(max_x, p.x);
        min_y = std::min(min_y, p.y), max_y = std::max(max_y, p.y);
    }
    Pixel best{-1, -1};
    int best_clearance = -1;
    for (int y = std::max(0, int(min_y)); y <= std::min(479, int(max_y) + 1); ++y) {
        for (int x = std::max(0, int(min_x)); x <= std::min(639, int(max_x) + 1); ++x) {
            if (getpixel(x, y) != 0 || !inside(ring, {double(x), double(y)})) continue;
            bool in_lake = false;
            for (const auto& lake : lakes) in_lake = in_lake || inside(lake, {double(x), double(y)});
            if (in_lake) continue;
            int clearance = 0;
            while (clearance < 12) {
                const int r = clearance + 1;
                bool clear = true;
                for (int d = -r; d <= r && clear; ++d)
                    clear = getpixel(x + d, y - r) == 0 && getpixel(x + d, y + r) == 0 && getpixel(x - r, y + d) == 0 &&
                            getpixel(x + r, y + d) == 0;
                if (!clear) break;
                ++clearance;
            }
            if (clearance > best_clearance) best_clearance = clearance, best = {x, y};
        }
    }
    if (best_clearance < 0) throw std::runtime_error("title map: a land region has no room for a seed");
    return best;
}

const char* name_of(const std::vector<ScreenPoint>& ring, const LambertConic& projection, const Named* names,
                    std::size_t count) {
    for (std::size_t i = 0; i < count; ++i)
        if (inside(ring, projection.project(names[i].inside))) return names[i].name;
    return nullptr;
}

// A lake's shore comes in pieces: each is named after the nearest lake's centre.
const char* nearest_lake(const std::vector<ScreenPoint>& piece, const LambertConic& projection) {
    ScreenPoint middle{0, 0};
    for (const ScreenPoint& p : piece) middle.x += p.x / piece.size(), middle.y += p.y / piece.size();
    const char* best = "other";
    double best_distance = 20;  // pixels
    for (const Named& lake : lake_names) {
        const ScreenPoint at = projection.project(lake.inside);
        const double distance = std::hypot(at.x - middle.x, at.y - middle.y);
        if (distance < best_distance) best_distance = distance, best = lake.name;
    }
    return best;
}

}  // namespace

LambertConic title_projection() { return LambertConic(49, 77, -95, 1.0 / 14.8, {-95, 62}, {321, 216}); }

std::string make_title_map_source(const std::filesystem::path& data) {
    const auto country = read_lines(data / "canada_country.txt");
    const auto neighbours = read_lines(data / "canada_neighbours.txt");
    const auto lake_lines = read_lines(data / "canada_lakes.txt");
    const LambertConic projection = title_projection();

    // The land regions: the largest rings, Vancouver Island taking the place of the
    // smallest so that the Pacific coast is not left bare.
    std::vector<std::vector<ScreenPoint>> rings;
    for (const GeoLine& line : country) rings.push_back(projected(line, projection));
    std::sort(rings.begin(), rings.end(), [](const auto& a, const auto& b) { return area(a) > area(b); });
    const ScreenPoint vancouver_at = projection.project({-125.5, 49.6});
    const auto vancouver =
        std::find_if(rings.begin(), rings.end(), [&](const auto& ring) { return inside(ring, vancouver_at); });
    if (vancouver == rings.end()) throw std::runtime_error("title map: no Vancouver Island");
    std::vector<std::vector<ScreenPoint>> land(rings.begin(), rings.begin() + region_count);
    if (vancouver - rings.begin() >= region_count) land.back() = *vancouver;

    // The lakes, left white. DCW's countries reach into the Great Lakes up to the
    // border, so their shores come from GSHHG; pieces that touch no land region
    // are left out, and all are cut at the frame.
    std::vector<std::vector<ScreenPoint>> lakes;
    std::vector<Polyline> lake_polylines;
    for (const GeoLine& line : lake_lines) {
        const auto points = projected(line, projection);
        const bool on_land = std::any_of(land.begin(), land.end(), [&](const auto& ring) {
            return std::any_of(points.begin(), points.end(), [&](ScreenPoint p) { return inside(ring, p); });
        });
        if (!on_land) continue;
        lakes.push_back(points);
        for (const auto& piece : clip(points)) {
            auto pixels = to_pixels(piece);
            if (pixels.size() > 1)
                lake_polylines.push_back({std::string("lake_") + nearest_lake(piece, projection), pixels});
        }
    }

    std::vector<Polyline> polylines;
    for (const auto& ring : land) {
        const char* name = name_of(ring, projection, land_names, std::size(land_names));
        polylines.push_back({name ? name : "island", to_pixels(ring)});
        polylines.back().points.push_back(polylines.back().points.front());
    }
    polylines.insert(polylines.end(), lake_polylines.begin(), lake_polylines.end());
    const char* neighbour_names[] = {"united_states", "alaska", "greenland"};
    for (std::size_t i = 0; i < neighbours.size(); ++i) {
        const char* name = i < std::size(neighbour_names) ? neighbour_names[i] : "neighbour";
        for (const auto& piece : clip(projected(neighbours[i], projection))) {
            auto pixels = to_pixels(piece);
            if (pixels.size() > 1) polylines.push_back({name, pixels});
        }
    }
    // Unique names for the tables: a name's second piece is name_1, and so on.
    std::vector<std::string> base;
    for (Polyline& polyline : polylines) {
        const auto same = std::count(base.begin(), base.end(), polyline.name);
        base.push_back(polyline.name);
        if (same) polyline.name += "_" + std::to_string(same);
    }

    // Seeds, found on the drawn outline as title_map draws it.
    open_canvas(0);
    setcolor(RED);
    for (const Polyline& polyline : polylines) draw(polyline.points);
    std::vector<Pixel> seeds;
    for (const auto& ring : land) seeds.push_back(seed_inside(ring, lakes));

    std::ostringstream out;
    out << "// The title screen's map of Canada as data: outline polylines, fill seeds and gap pixels, "
           "in screen pixels.\n"
           "//\n"
           "// title_map draws each polyline in RED (moveto its first point, lineto the\n"
           "// rest), flood-fills LIGHTRED from every seed up to RED, then puts the gap\n"
           "// pixels. Everything lies within x 82-610, y 51-366. Written by\n"
           "// `lavorel-maps --title` into the build tree, by the build, from art/maps/data:\n"
           "// DCW's Canada, GSHHG's lakes and the neighbours' outlines on a Lambert\n"
           "// conformal conic projection (standard parallels 49 N and 77 N, central\n"
           "// meridian 95 W) at 14.8 km a pixel. Edit the generator, not this file.\n"
           "#pragma once\n\n#include <array>\n#include <iterator>\n\n"
           "namespace title_map_data {\n\n"
           "struct MapPoint {\n    short x, y;\n};\n"
           "struct MapPolyline {\n    const MapPoint* points;\n    short count;\n};\n"
           "struct GapPixel {\n    short x, y;\n    unsigned char color;  // RED (4) or LIGHTRED (12)\n};\n\n";
    std::size_t index = 0;
    for (const Polyline& polyline : polylines) {
        if (index == 0) out << "// Land, closed, filled LIGHTRED.\n";
        if (index == land.size()) out << "// Lakes on the land, left white.\n";
        if (index == land.size() + lake_polylines.size())
            out << "// The neighbours' outlines, cut at the frame, left white.\n";
        ++index;
        out << "constexpr MapPoint " << polyline.name << "[] = {\n";
        std::string row = "   ";
        for (const Pixel& p : polyline.points) {
            const std::string item = " {" + std::to_string(p.x) + ", " + std::to_string(p.y) + "},";
            if (row.size() + item.size() > 100) {
                out << row << "\n";
                row = "   ";
            }
            row += item;
        }
        out << row << "\n};\n";
    }
    out << "\nconstexpr MapPolyline polylines[] = {\n";
    for (const Polyline& polyline : polylines)
        out << "    {" << polyline.name << ", static_cast<short>(std::size(" << polyline.name << "))},\n";
    out << "};\n\n// One seed inside each land region, in the order of the land polylines above.\n"
        << "constexpr std::array<MapPoint, " << seeds.size() << "> seeds = {{\n";
    for (std::size_t i = 0; i < seeds.size(); ++i)
        out << "    {" << seeds[i].x << ", " << seeds[i].y << "},  // " << polylines[i].name << "\n";
    out << "}};\n\n// Pixels put after the fills; std::array, so that the list may be empty.\n"
           "constexpr std::array<GapPixel, 0> gap_pixels = {};\n\n"
           "}  // namespace title_map_data\n";
    return out.str();
}

}  // namespace maps
