// "miss.bgi": the Mississippi basin and the Gulf of Mexico, with the Mississippi, the Missouri and the Ohio.
//
// Lambert conformal conic, standard parallels 33 and 45 N, central meridian
// 96 W, 0.09 pixels a km, Matagorda Bay (where the last ship ran aground) at
// (350,319): the Mississippi, the Missouri and the delta lie inside the
// scenes' rectangle (209,93)-(424,323), which frames the heart of the basin.
// The colour-0 captions of the claimed territory and of the landing stand on
// a legend panel below the mark, so no coastline of Mexico or Cuba runs
// through their letters; colour 11 is the yellow that the caption names.
// The Mississippi is named beside its lower course, its mouth marked with a
// ring and named, and the Gulf of Mexico named on its water, each clear of
// the rectangle, the landing mark, the panel and the prompt; the ground under
// the prompt is calm.
#include <cmath>

#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "graphics/graphics.h"
#include "picture/picture_words.h"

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

// The scenes' rectangle, the landing mark, the legend panel and the prompt,
// with room round them, where no name may stand.
const std::vector<platform::Rect> scene_marks = {{206, 90, 427, 96},  {206, 320, 427, 326}, {206, 90, 212, 326},
                                                 {421, 90, 427, 326}, {337, 306, 363, 332}, {311, 342, 613, 419},
                                                 {150, 456, 639, 479}};

std::vector<PlacedName> name_the_river_mouth_and_gulf(std::string_view language) {
    std::vector<PlacedName> names;
    const LambertConic projection = mississippi_projection();
    const auto word = [&](const char* english) { return picture_file::picture_label(english, language).data(); };
    // The river's name on the land west of its lower course.
    names.push_back({"MISSISSIPPI", {}});
    names.back().box = write_on_ground({word("MISSISSIPPI"), 3, false}, projection.project({-94.2, 34.6}), 30, land,
                                       border, scene_marks, coast);
    // The mouth: a ring on the delta's tip, its name on the Gulf east of it,
    // outside the rectangle (in French, longer, west of it inside), joined to the ring.
    const ScreenPoint mouth = projection.project(mississippi_mouth);
    const int mx = static_cast<int>(std::lround(mouth.x)), my = static_cast<int>(std::lround(mouth.y));
    setcolor(coast);
    circle(mx, my, 3);
    const FeatureName mouth_name{word("MOUTH"), 2, false};
    const bool east = language == "en";
    const platform::Rect name =
        write_on_ground(mouth_name, {mouth.x + (east ? 20 : -52), mouth.y + 2}, 16, water, border, scene_marks, coast);
    names.push_back({"MOUTH", name});
    setcolor(coast);
    if (east)
        line(mx + 4, my + 1, name.left - 2, name.top + 2);
    else
        line(name.right + 2, name.top + 2, mx - 4, my);
    // The Gulf's name on its open water between the rectangle and the panel.
    // In French it is longer: two lines on the open Gulf east of the mouth, under its name.
    names.push_back({"GULF OF MEXICO", {}});
    if (language == "en")
        names.back().box =
            write_on_ground({word("GULF OF MEXICO"), 2, false}, {372, 331}, 30, water, border, scene_marks, coast);
    else
        names.back().box =
            write_on_ground({word("GULF OF MEXICO"), 2, false, 7}, {434, 316}, 20, water, border, scene_marks, coast);
    return names;
}

}  // namespace

const std::vector<SceneText>& mississippi_scene_texts() {
    static const std::vector<SceneText> texts =
        joined({scene_texts::claimed_area_caption, scene_texts::landing_label, {&scene_texts::continue_prompt, 1}});
    return texts;
}

LambertConic mississippi_projection() { return LambertConic(33, 45, -96, 0.09, matagorda_bay, {350, 319}); }

picture_file::Image make_mississippi_map(const std::filesystem::path& data) { return make_mississippi_map(data, "en"); }

picture_file::Image make_mississippi_map(const std::filesystem::path& data, std::string_view language,
                                         std::vector<PlacedName>* names) {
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
    calm_under(mississippi_scene_texts(), language, coast);
    const std::vector<PlacedName> placed = name_the_river_mouth_and_gulf(language);
    if (names) *names = placed;
    return screen_picture(mississippi_palette());
}

}  // namespace maps
