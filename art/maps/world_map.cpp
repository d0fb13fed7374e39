// "world2.bgi": the Atlantic crossings' map, the New World on the left and France on the right.
//
// Mercator at 3.025 pixels a degree, turned 1 degree clockwise about La
// Rochelle, which lands at (325,151), as fitted by lavorel-maps-fit: the Bay
// of Biscay holds the ocean's seed, every put of the ships lies on the
// ocean, the westward voyage ends off Newfoundland and the northern GREEN
// seeds lie on real land. All water is drawn in the ocean's colour number,
// so seas the scale closes off (the Mediterranean, the Baltic) look the same
// as the ocean whatever the scene's fill reaches.
//
// The last ship's course ends far west of the Mississippi's mouth, at
// (113,176), which no single projection that keeps the Atlantic true can put
// in the Gulf of Mexico. So the lower left holds a framed inset of the Gulf at
// its own scale (7 pixels a degree, turned 14 degrees so that its northern
// coast rises clear of the ship's course), over the main map's own Gulf, which
// it hides: the ship sails into it and runs aground at Matagorda Bay, west of
// the Mississippi's mouth, which is marked and named. Its water is drawn in
// the ocean's colour and its frame in colour 0, so no fill enters it; a scale
// bar in colour 0 holds the crossing map's two southern GREEN seeds, which so
// fill nothing, and the two GREEN pixels the scene puts.
//
// The top rows, where the narration and the captions stand, are a band of
// colour 0: a caption erased by drawing it again in BLACK leaves nothing.
// Land of the Americas and Greenland that no GREEN seed reaches is drawn in
// the New World's GREEN; the seeded regions are a paler New World land until a
// scene's fill colours them, so the outward map, which seeds more, colours the
// inset and the return map leaves it pale. Europe, Africa and Asia are the Old
// World's colour. The ground under the scenes' labels and prompt is calm: one
// colour within 3 pixels of their letters, in each language's picture.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "art/maps/canvas.h"
#include "art/maps/maps.h"
#include "picture/picture_words.h"
#include "i18n/catalogue.h"
#include "art/maps/voyages.h"
#include "graphics/graphics.h"

namespace maps {
namespace {

// Colour numbers of the picture.
constexpr int coast = 0;
constexpr int unset = 1;
constexpr int new_world = 2;         // GREEN, the scenes' fill
constexpr int seeded_new_world = 3;  // New World land a scene's GREEN fill colours
constexpr int sail = 4;              // the ship's sail on the ocean: WHITE ^ LIGHTCYAN
constexpr int wreck = 6;             // BROWN, the wreck mark's strokes: dark on sea and land
constexpr int land = 7;              // the Old World
constexpr int ocean = 11;            // LIGHTCYAN, the scenes' ocean fill
constexpr int hull = 13;             // the ship's hull on the ocean: BROWN ^ LIGHTCYAN
constexpr int white = 15;

std::array<std::uint8_t, 16> world_palette() {
    std::array<std::uint8_t, 16> p = platform::default_palette;
    p[coast] = hardware(0, 0, 0);
    p[new_world] = hardware(0, 2, 0);
    p[seeded_new_world] = hardware(0, 2, 1);
    p[sail] = hardware(3, 3, 2);
    p[wreck] = hardware(0, 0, 0);
    p[land] = hardware(2, 1, 1);
    p[ocean] = hardware(1, 1, 3);
    p[hull] = hardware(1, 0, 0);
    p[white] = hardware(3, 3, 3);
    return p;
}

// Where the inset's labels stand, and the scale bar's left end.
struct Spot {
    int x, y;
};
constexpr Spot gulf_name_at{118, 205}, mouth_name_at{104, 141};
constexpr int scale_bar_left = 140;
constexpr int gulf_name_line = 9;  // the step between the Gulf name's two lines

platform::Rect inside(platform::Rect r) { return {r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}; }

// The Gulf alone on the screen, inside its frame; returns those pixels.
std::vector<std::uint8_t> draw_gulf(const std::vector<GeoLine>& shore, const LandMask& mask) {
    const Mercator projection = gulf_inset_projection();
    open_canvas(unset);
    draw_lines(
        shore, "shore", [&](GeoPoint p) { return projection.project(p); }, coast);
    setcolor(coast);
    rectangle(gulf_inset.left, gulf_inset.top, gulf_inset.right, gulf_inset.bottom);
    colour_regions(
        mask, [&](ScreenPoint p) { return projection.unproject(p); }, unset, land, ocean, inside(gulf_inset));
    return copy_area(inside(gulf_inset));
}

// A north arrow on the inset's Pacific, turned as the inset is: a shaft and
// a head in colour 0, an "N" by the tip.
void draw_north_arrow() {
    const Mercator projection = gulf_inset_projection();
    const ScreenPoint base{14, 242};
    // Straight north of the base, in the inset's own turn.
    const GeoPoint at = projection.unproject(base);
    const ScreenPoint north = projection.project({at.lon, at.lat + 3});
    const double dx = north.x - base.x, dy = north.y - base.y, length = std::hypot(dx, dy);
    const double ux = dx / length, uy = dy / length;
    const auto px = [](double v) { return static_cast<int>(std::lround(v)); };
    const ScreenPoint tip{base.x + ux * 11, base.y + uy * 11};
    setcolor(coast);
    line(px(base.x), px(base.y), px(tip.x), px(tip.y));
    line(px(tip.x), px(tip.y), px(tip.x - ux * 3 - uy * 2), px(tip.y - uy * 3 + ux * 2));
    line(px(tip.x), px(tip.y), px(tip.x - ux * 3 + uy * 2), px(tip.y - uy * 3 - ux * 2));
    // The "N", three strokes of four rows, just beyond the tip.
    const int nx = px(tip.x + ux * 4) - 1, ny = px(tip.y + uy * 4) - 3;
    line(nx, ny, nx, ny + 3);
    line(nx, ny, nx + 2, ny + 3);
    line(nx + 2, ny, nx + 2, ny + 3);
}

// A scale bar of 0, 200 and 400 km in colour 0, two rows thick, its left
// tick on the crossing map's seed (140,186); the seed (154,188) and the
// pixels (162,188) and (163,187) lie on the bar.
void draw_scale_bar() {
    setcolor(coast);
    for (int x : {scale_bar_left, scale_bar_left + 14, scale_bar_left + 28}) line(x, 184, x, 188);
    line(scale_bar_left, 187, scale_bar_left + 28, 187);
    line(scale_bar_left, 188, scale_bar_left + 28, 188);
    settextstyle(SMALL_FONT, HORIZ_DIR, 3);
    outtextxy(scale_bar_left - 3, 190, picture_file::picture_label("400 km", "en").data());
}

// The holes of the letters inside `room` (what its edge cannot reach without
// crossing colour 0) take colour 0, so a fill of the land round them leaves no
// speck of the picture's own colour in them.
void fill_letter_holes(platform::Rect room) {
    auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width;
    const auto in_room = [&](int x, int y) {
        return x >= room.left && x <= room.right && y >= room.top && y <= room.bottom;
    };
    std::vector<unsigned char> reached(pixels.size(), 0);
    std::vector<int> stack;
    for (int y = room.top; y <= room.bottom; ++y)
        for (int x = room.left; x <= room.right; ++x)
            if ((x == room.left || x == room.right || y == room.top || y == room.bottom) &&
                pixels[y * width + x] != coast) {
                reached[y * width + x] = 1;
                stack.push_back(y * width + x);
            }
    while (!stack.empty()) {
        const int at = stack.back(), x = at % width, y = at / width;
        stack.pop_back();
        const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
        for (const auto& n : next) {
            const int index = n[1] * width + n[0];
            if (!in_room(n[0], n[1]) || reached[index] || pixels[index] == coast) continue;
            reached[index] = 1;
            stack.push_back(index);
        }
    }
    for (int y = room.top; y <= room.bottom; ++y)
        for (int x = room.left; x <= room.right; ++x)
            if (!reached[y * width + x]) pixels[y * width + x] = coast;
    platform::screen().mark_all_dirty();
}

// The Mississippi's mouth: an arrow from its name, which stands on the land
// above, down to the mouth from the north-east, clear of the crossing's label
// NEW WORLD; all in colour 0.
void mark_the_mouth(const PictureLabel& name) {
    const ScreenPoint mouth = gulf_inset_projection().project(mississippi_mouth);
    const int x = static_cast<int>(std::lround(mouth.x)) + 2, y = static_cast<int>(std::lround(mouth.y)) - 2;
    setcolor(coast);
    line(x, y, x + 6, name.room.bottom + 1);
    line(x, y, x + 3, y);
    line(x, y, x, y - 3);
    draw_picture_label(name);
    fill_letter_holes(name.room);
}

// Land regions of the Americas and Greenland that hold no GREEN seed of either
// crossing scene take the New World's colour, the seeded ones the seeded New
// World's; the rest (Europe, Africa, Asia) stays the Old World's.
void colour_the_new_world() {
    auto& pixels = platform::screen().pixels;
    const int width = platform::screen_width, height = platform::screen_height;
    std::vector<unsigned char> seeded(pixels.size(), 0);
    for (auto [x, y] : green_seeds()) seeded[y * width + x] = 1;
    const Mercator main = world_projection(), gulf = gulf_inset_projection();
    std::vector<int> region, stack;
    std::vector<unsigned char> seen(pixels.size(), 0);
    for (int start = 0; start < width * height; ++start) {
        if (pixels[start] != land || seen[start]) continue;
        region.clear();
        stack.assign(1, start);
        seen[start] = 1;
        bool has_seed = false;
        double lon = 0;
        while (!stack.empty()) {
            const int at = stack.back();
            stack.pop_back();
            region.push_back(at);
            has_seed = has_seed || seeded[at];
            const int x = at % width, y = at / width;
            const bool in_gulf =
                x > gulf_inset.left && x < gulf_inset.right && y > gulf_inset.top && y < gulf_inset.bottom;
            const GeoPoint place = (in_gulf ? gulf : main).unproject({double(x), double(y)});
            lon += place.lon;
            const int next[4][2] = {{x - 1, y}, {x + 1, y}, {x, y - 1}, {x, y + 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[0] >= width || n[1] < 0 || n[1] >= height) continue;
                const int index = n[1] * width + n[0];
                if (pixels[index] != land || seen[index]) continue;
                seen[index] = 1;
                stack.push_back(index);
            }
        }
        lon /= region.size();
        if (lon < -30)
            for (int at : region) pixels[at] = static_cast<std::uint8_t>(has_seed ? seeded_new_world : new_world);
    }
    platform::screen().mark_all_dirty();
}

}  // namespace

const std::vector<SceneText>& world_scene_texts() {
    static const std::vector<SceneText> texts = joined({{&scene_texts::new_world, 1},
                                                        {&scene_texts::canada, 1},
                                                        {&scene_texts::atlantic, 1},
                                                        {&scene_texts::ocean, 1},
                                                        {&scene_texts::france, 1},
                                                        {&scene_texts::continue_prompt, 1},
                                                        scene_texts::crossing_narration,
                                                        {&scene_texts::return_narration, 1},
                                                        {&scene_texts::leak_caption, 1},
                                                        {&scene_texts::lightning_caption, 1},
                                                        {&scene_texts::pirate_caption, 1},
                                                        scene_texts::aground_narration});
    return texts;
}

void draw_picture_label(const PictureLabel& label) {
    settextstyle(SMALL_FONT, HORIZ_DIR, label.size);
    setcolor(label.colour);
    const std::string text = label.text;
    std::size_t split = label.line_step ? text.find(' ') : std::string::npos;
    const auto off_middle = [&](std::size_t at) { return std::abs(int(at) - int(text.size() / 2)); };
    for (std::size_t at = split; at != std::string::npos; at = text.find(' ', at + 1))
        if (off_middle(at) < off_middle(split)) split = at;
    if (split == std::string::npos) {
        outtextxy(label.x, label.y, label.text);
        return;
    }
    outtextxy(label.x, label.y, text.substr(0, split).c_str());
    outtextxy(label.x, label.y + label.line_step, text.substr(split + 1).c_str());
}

PictureLabel gulf_inset_label(std::string_view language) {
    // On the inset's open Gulf, south of the ship's course, in colour 0.
    const auto label = [&](const char* text) {
        return PictureLabel{
            text,
            gulf_name_at.x,
            gulf_name_at.y,
            coast,
            3,
            {gulf_name_at.x - 2, gulf_name_at.y - 2, gulf_name_at.x + 48, gulf_name_at.y + gulf_name_line + 9},
            gulf_name_line};
    };
    return label(picture_file::picture_label("GULF OF MEXICO", language).data());
}

PictureLabel mississippi_mouth_label(std::string_view language) {
    // On the land north of the mouth, clear of the crossing's label NEW WORLD.
    const auto label = [&](const char* text) {
        return PictureLabel{text,
                            mouth_name_at.x,
                            mouth_name_at.y,
                            coast,
                            3,
                            {mouth_name_at.x - 2, mouth_name_at.y - 2, mouth_name_at.x + 58, mouth_name_at.y + 8}};
    };
    return label(picture_file::picture_label("MISSISSIPPI", language).data());
}

std::vector<std::string> picture_languages() {
    std::vector<std::string> languages = i18n::languages();
    languages.erase(languages.begin());  // English, the pictures of the data folder itself
    return languages;
}

Mercator world_projection() { return Mercator(3.025, 1.0, la_rochelle, {325, 151}); }
Mercator gulf_inset_projection() { return Mercator(7.5, -14.0, matagorda_bay, {108, 176.5}); }

picture_file::Image make_world_map(const std::filesystem::path& data) {
    return make_world_map(data, world_projection());
}

picture_file::Image make_world_map(const std::filesystem::path& data, std::string_view language) {
    return make_world_map(data, world_projection(), language);
}

picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection) {
    return make_world_map(data, projection, "en");
}

picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection,
                                   std::string_view language) {
    const PictureLabel name = gulf_inset_label(language), mouth = mississippi_mouth_label(language);
    const auto shore = read_lines(data / "atlantic_shore.txt");
    const LandMask mask = read_mask(data / "atlantic_mask.txt");
    const std::vector<std::uint8_t> gulf = draw_gulf(shore, mask);

    open_canvas(unset);
    draw_lines(
        shore, "shore", [&](GeoPoint p) { return projection.project(p); }, coast);
    colour_regions(mask, [&](ScreenPoint p) { return projection.unproject(p); }, unset, land, ocean,
                   {0, 0, platform::screen_width - 1, platform::screen_height - 1});
    setfillstyle(SOLID_FILL, coast);
    bar(0, 0, platform::screen_width - 1, world_title_band_bottom);
    paste_area(inside(gulf_inset), gulf);
    setcolor(coast);
    rectangle(gulf_inset.left, gulf_inset.top, gulf_inset.right, gulf_inset.bottom);
    colour_the_new_world();
    calm_under(world_scene_texts(), language, coast);
    draw_north_arrow();
    draw_scale_bar();
    mark_the_mouth(mouth);
    draw_picture_label(name);
    return screen_picture(world_palette());
}

}  // namespace maps
