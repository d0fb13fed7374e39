// "miss.bgi": the Mississippi basin and the Gulf of Mexico, with the Mississippi, the Missouri and the Ohio.
//
// Lambert conformal conic, standard parallels 33 and 45 N, central meridian
// 96 W, 0.09 pixels a km, Matagorda Bay (where the last ship ran aground) at
// (350,319): the Mississippi, the Missouri and the delta lie inside the
// scenes' rectangle (209,93)-(424,323), which frames the heart of the basin.
// The colour-0 captions of the claimed territory and of the landing stand on
// a legend panel below the mark, so no coastline of Mexico or Cuba runs
// through their letters; colour 11 is the yellow that the caption names.
#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "graphics/graphics.h"

namespace maps {
namespace {

constexpr int coast = 0;
constexpr int unset = 1;
constexpr int land = 2;
constexpr int water = 3;
constexpr int border = 8;
constexpr int river = 9;
constexpr int yellow = 11;
constexpr int panel = 14;

std::array<std::uint8_t, 16> mississippi_palette() {
    std::array<std::uint8_t, 16> p = platform::default_palette;
    p[coast] = hardware(0, 0, 0);
    p[land] = hardware(2, 1, 0);
    // Mid blue: the black captions over the Gulf and the white key prompt both read.
    p[water] = hardware(1, 1, 3);
    p[river] = hardware(1, 3, 3);
    p[border] = hardware(2, 2, 2);
    p[yellow] = hardware(3, 3, 1);
    p[panel] = hardware(3, 3, 2);
    p[15] = hardware(3, 3, 3);
    return p;
}

}  // namespace

LambertConic mississippi_projection() { return LambertConic(33, 45, -96, 0.09, matagorda_bay, {350, 319}); }

picture_file::Image make_mississippi_map(const std::filesystem::path& data) {
    const auto shore = read_lines(data / "mississippi_shore.txt");
    const auto rivers = read_lines(data / "mississippi_rivers.txt");
    const auto borders = read_lines(data / "mississippi_borders.txt");
    const LandMask mask = read_mask(data / "mississippi_mask.txt");
    const LambertConic projection = mississippi_projection();
    const Projector project = [&](GeoPoint p) { return projection.project(p); };
    const Unprojector unproject = [&](ScreenPoint p) { return projection.unproject(p); };

    open_canvas(unset);
    draw_lines(shore, "shore", project, coast);
    colour_regions(mask, unproject, unset, land, water,
                   {0, 0, platform::screen_width - 1, platform::screen_height - 1});
    draw_dotted_lines(borders, "border", project, border, 2);
    draw_lines(rivers, "river", project, river);
    setfillstyle(SOLID_FILL, panel);
    bar(mississippi_legend.left, mississippi_legend.top, mississippi_legend.right, mississippi_legend.bottom);
    setcolor(coast);
    rectangle(mississippi_legend.left, mississippi_legend.top, mississippi_legend.right, mississippi_legend.bottom);
    return screen_picture(mississippi_palette());
}

}  // namespace maps
