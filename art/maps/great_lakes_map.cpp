// "gtlakes.bgi": the Great Lakes and the upper St. Lawrence, with an inset of the Griffon's loss.
//
// Lambert conformal conic, standard parallels 42 and 47 N, central meridian
// 84 W, 0.28 pixels a km, Kingston at (562,287), where Fort Frontenac stood.
// On any such map the Griffon's mark at (460,399) falls south of Lake Erie,
// on land, while the ship was lost in northern Lake Michigan: so the lower
// right holds a framed inset of the waters between Green Bay and the Straits
// of Mackinac at 0.5 pixels a km (up to 45.6 N, since its top must stay below
// Lake Erie), linked to its place on the main map, on which the mark lies on
// open water east of Washington and Poverty Islands. A title strip inside
// the inset's frame names it, since the Fort Frontenac screen shows it
// before the Griffon's story explains it. No river runs under the scenes'
// labels: their boxes keep the map as it was before the rivers, and the
// ground under every text the scenes draw is calm. The five lakes are named
// on their open water in WHITE, Lake Michigan a letter a row down its length.
#include <cmath>

#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "picture/picture_words.h"
#include "graphics/fonts.h"
#include "graphics/graphics.h"

namespace maps {
namespace {

constexpr int coast = 0;
constexpr int unset = 1;
constexpr int land = 2;
constexpr int water = 3;
constexpr int river = 5;
constexpr int border = 8;
constexpr int frame = 15;

// Open water on the Griffon's course from Washington Island towards the
// Straits, 14 pixels of the inset (28 km) from any shore, so the mark's disc
// (radius 11) is filled whole.
constexpr GeoPoint griffon_place{-86.37, 45.345};

std::array<std::uint8_t, 16> great_lakes_palette() {
    std::array<std::uint8_t, 16> p = platform::default_palette;
    p[coast] = hardware(0, 0, 0);
    // Dark land and water under the light labels: WHITE, LIGHTBLUE and
    // LIGHTCYAN all read at better than 3:1 on either.
    p[land] = hardware(0, 1, 0);
    p[water] = hardware(0, 1, 2);
    p[river] = hardware(0, 0, 3);
    p[border] = hardware(2, 2, 2);
    p[LIGHTBLUE] = hardware(2, 2, 3);
    p[LIGHTCYAN] = hardware(1, 3, 3);
    p[frame] = hardware(3, 3, 3);
    return p;
}

// The boxes, a pixel or two around, of the labels the scenes draw on this
// map: "FORT" and "FRONTENAC" in size 6, the Griffon's three lines in size 5.
std::vector<platform::Rect> label_boxes() {
    struct Label {
        const char* text;
        int x, y, size;
    };
    const Label labels[] = {{"FORT", 540, 200, 6},
                            {"FRONTENAC", 520, 220, 6},
                            {"The GRIFFON", 525, 383, 5},
                            {"probably sank", 525, 393, 5},
                            {"at the X.", 525, 403, 5}};
    std::vector<platform::Rect> boxes;
    for (const Label& label : labels) {
        settextstyle(SMALL_FONT, HORIZ_DIR, label.size);
        boxes.push_back(
            {label.x - 2, label.y - 2, label.x + textwidth(label.text) + 2, label.y + textheight(label.text) + 1});
    }
    return boxes;
}

platform::Rect inside(platform::Rect r) { return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

}  // namespace

const std::vector<SceneText>& great_lakes_scene_texts() {
    static const std::vector<SceneText> texts = joined({scene_texts::frontenac_narration,
                                                        scene_texts::frontenac_label,
                                                        scene_texts::griffon_wreck_labels,
                                                        {&scene_texts::continue_prompt, 1}});
    return texts;
}

namespace {

// The lakes' names, near each lake's middle, clear of the narration, the
// fort's label, arrow and mark, the Griffon's labels, the inset and the prompt.
std::vector<PlacedName> name_the_lakes(std::string_view language) {
    std::vector<PlacedName> names;
    struct Lake {
        const char* english;
        GeoPoint middle;
        bool stacked;
    };
    const Lake lakes[] = {{"SUPERIOR", {-87.6, 47.6}, false},
                          {"MICHIGAN", {-87.0, 43.9}, true},
                          {"HURON", {-82.2, 44.9}, false},
                          {"ERIE", {-81.3, 42.25}, false},
                          {"ONTARIO", {-77.9, 43.65}, false}};
    const std::vector<platform::Rect> keep_clear = {{0, 215, 250, 362},   {515, 195, 639, 245}, {552, 236, 572, 292},
                                                    {520, 378, 639, 415}, {376, 380, 523, 460}, {150, 455, 490, 479}};
    const LambertConic projection = great_lakes_projection();
    for (const Lake& lake : lakes) {
        const FeatureName name{picture_file::picture_label(lake.english, language).data(), 3, lake.stacked};
        ScreenPoint near = projection.project(lake.middle);
        near.x -= lake.stacked ? 3 : 4.0 * std::string_view(name.text).size();
        near.y -= lake.stacked ? 30 : 4;
        names.push_back({lake.english, write_on_ground(name, near, 60, water, border, keep_clear, frame)});
    }
    return names;
}

// The inset alone on the screen; returns its pixels inside the frame.
std::vector<std::uint8_t> draw_inset(const std::filesystem::path& data, const std::vector<GeoLine>& rivers) {
    const auto shore = read_lines(data / "griffon_inset_shore.txt");
    const LandMask mask = read_mask(data / "griffon_inset_mask.txt");
    const LambertConic projection = griffon_inset_projection();
    const Projector project = [&](GeoPoint p) { return projection.project(p); };
    const Unprojector unproject = [&](ScreenPoint p) { return projection.unproject(p); };

    open_canvas(unset);
    draw_lines(shore, "shore", project, coast);
    setcolor(coast);
    rectangle(griffon_inset.left, griffon_inset.top, griffon_inset.right, griffon_inset.bottom);
    colour_regions(mask, unproject, unset, land, water, inside(griffon_inset));
    draw_lines(rivers, "river", project, river);
    return copy_area(inside(griffon_inset));
}

}  // namespace

PictureLabel griffon_inset_title(std::string_view language) {
    // Centred on the strip of colour 0 inside the frame's foot.
    const platform::Rect strip{griffon_inset.left + 1, griffon_inset_title_top, griffon_inset.right - 1,
                               griffon_inset.bottom - 1};
    const auto title = [&](const char* text) {
        const int size = 3;
        const int x = (griffon_inset.left + griffon_inset.right + 1 - graphics::fonts::stroked_width(text, size)) / 2;
        return PictureLabel{text, x, griffon_inset_title_top + 1, frame, size, strip};
    };
    return title(picture_file::picture_label("NORTHERN LAKE MICHIGAN", language).data());
}

LambertConic great_lakes_projection() { return LambertConic(42, 47, -84, 0.28, kingston, {562, 287}); }
LambertConic griffon_inset_projection() { return LambertConic(42, 47, -84, 0.5, griffon_place, {460, 399}); }

picture_file::Image make_great_lakes_map(const std::filesystem::path& data) { return make_great_lakes_map(data, "en"); }

picture_file::Image make_great_lakes_map(const std::filesystem::path& data, std::string_view language,
                                         std::vector<PlacedName>* names) {
    const PictureLabel title = griffon_inset_title(language);
    const auto shore = read_lines(data / "great_lakes_shore.txt");
    const auto rivers = read_lines(data / "great_lakes_rivers.txt");
    const auto borders = read_lines(data / "great_lakes_borders.txt");
    const LandMask mask = read_mask(data / "great_lakes_mask.txt");
    const std::vector<std::uint8_t> inset = draw_inset(data, rivers);

    const LambertConic projection = great_lakes_projection();
    const Projector project = [&](GeoPoint p) { return projection.project(p); };
    const Unprojector unproject = [&](ScreenPoint p) { return projection.unproject(p); };
    open_canvas(unset);
    draw_lines(shore, "shore", project, coast);
    colour_regions(mask, unproject, unset, land, water,
                   {0, 0, platform::screen_width - 1, platform::screen_height - 1});
    // No rivers under the narration, which stands at the left from row 225,
    // nor under the labels of Fort Frontenac and of the Griffon's wreck.
    const std::vector<platform::Rect> labels = label_boxes();
    std::vector<std::vector<std::uint8_t>> under_labels;
    for (const platform::Rect& box : labels) under_labels.push_back(copy_area(box));
    draw_lines(rivers, "river", project, river, {0, 215, 245, 350});
    for (std::size_t i = 0; i < labels.size(); ++i) paste_area(labels[i], under_labels[i]);
    draw_dotted_lines(borders, "border", project, border, 2);

    // Where the inset lies on the main map, and the lines that tie the two together.
    const LambertConic inset_projection = griffon_inset_projection();
    const auto on_main = [&](int x, int y) {
        const ScreenPoint p = projection.project(inset_projection.unproject({double(x), double(y)}));
        return std::pair{static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y))};
    };
    const auto [left, top] = on_main(griffon_inset.left, griffon_inset.top);
    const auto [right, bottom] = on_main(griffon_inset.right, griffon_inset.bottom);
    setcolor(frame);
    rectangle(left, top, right, bottom);
    // From the right-hand corner, so no tie crosses Lake Michigan, where its name stands.
    draw_dotted_line(right, bottom, griffon_inset.left, griffon_inset.top, frame, 1);
    draw_dotted_line(right, bottom, griffon_inset.right, griffon_inset.top, frame, 1);

    calm_under(great_lakes_scene_texts(), language, coast);
    const std::vector<PlacedName> placed = name_the_lakes(language);
    if (names) *names = placed;
    paste_area(inside(griffon_inset), inset);
    setcolor(frame);
    rectangle(griffon_inset.left, griffon_inset.top, griffon_inset.right, griffon_inset.bottom);
    // The inset's title on a strip of colour 0 along its foot.
    setfillstyle(SOLID_FILL, coast);
    bar(griffon_inset.left + 1, griffon_inset_title_top, griffon_inset.right - 1, griffon_inset.bottom - 1);
    settextstyle(SMALL_FONT, HORIZ_DIR, title.size);
    setcolor(title.colour);
    outtextxy(title.x, title.y, title.text);
    return screen_picture(great_lakes_palette());
}

}  // namespace maps
