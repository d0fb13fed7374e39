// Drawing a map with the lesson's own graphics layer: projected polylines, land and water regions.
//
// Everything is drawn into the one in-memory screen (platform/screen.h), which
// these routines open with initgraph and read back as a picture. They need no
// display and no backend.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "art/maps/geo_data.h"
#include "art/maps/projection.h"
#include "graphics/graphics.h"
#include "picture/scene_texts.h"
#include "picture/picture_file.h"
#include "platform/screen.h"

namespace maps {

using Projector = std::function<ScreenPoint(GeoPoint)>;
using Unprojector = std::function<GeoPoint(ScreenPoint)>;

// Opens a fresh graphics screen and covers it with `colour`.
void open_canvas(int colour);

// Draws every line whose kind starts with `kind` in `colour`, point to point
// with moveto and lineto. Pieces far off the screen, and pieces with both
// ends inside `quiet`, are skipped.
void draw_lines(const std::vector<GeoLine>& lines, std::string_view kind, const Projector& project, int colour,
                platform::Rect quiet = {});
// One pixel on and `gap` off, for borders and guide lines.
void draw_dotted_line(int x0, int y0, int x1, int y1, int colour, int gap);
void draw_dotted_lines(const std::vector<GeoLine>& lines, std::string_view kind, const Projector& project, int colour,
                       int gap);

// Colours every 4-connected region of pixels still in `unset` inside `area`
// as land or water, by the vote of the mask at its pixels' places.
void colour_regions(const LandMask& mask, const Unprojector& unproject, int unset, int land, int water,
                    platform::Rect area);

// A text a scene draws over a map, as the scene writes it in English; the map
// is drawn for the language the scene will draw it in (through the catalogue).
// A text a scene draws over a map, from the scenes' own table.
using SceneText = scene_texts::SceneText;
// The texts of the table's lists, in order, as one list.
std::vector<SceneText> joined(std::initializer_list<std::span<const SceneText>> lists);

// Calm ground under the texts: every pixel within 3 px of a text's letters (in
// `language`) takes the colour most of them show, and where that patch meets
// ground of another colour a pixel of `edge` closes it, so the fills of the
// scenes stay inside the regions they had. Ground that is all `edge` is left.
void calm_under(const std::vector<SceneText>& texts, std::string_view language, int edge);

// A name written on one kind of ground (a lake's water): in a row, or stacked
// a letter a row for a long, narrow feature.
struct FeatureName {
    const char* text;
    int size;
    bool stacked;
    int line_step = 0;  // not 0: in two lines this far apart, split at the middle space
};
// Draws `name` in `colour` at the place nearest `near` (within `reach` px)
// where every pixel within 2 px of its letters is `ground` (or `erasable`,
// which there becomes `ground`: a dotted border under a lake's name) and none
// lies in `keep_clear`. Returns the box of the letters, or throws
// std::runtime_error when there is no such place.
platform::Rect write_on_ground(const FeatureName& name, ScreenPoint near, int reach, int ground, int erasable,
                               const std::vector<platform::Rect>& keep_clear, int colour);

// A name a map carries, and the box of its letters.
struct PlacedName {
    std::string text;
    platform::Rect box;
};

// The screen's pixels inside `area`, row by row; and putting them back.
std::vector<std::uint8_t> copy_area(platform::Rect area);
void paste_area(platform::Rect area, const std::vector<std::uint8_t>& pixels);

// The whole screen as a picture with `palette`.
picture_file::Image screen_picture(const std::array<std::uint8_t, 16>& palette);

// A 6-bit hardware colour from levels 0-3 of red, green and blue.
constexpr std::uint8_t hardware(int red, int green, int blue) {
    constexpr std::uint8_t r[] = {0, 32, 4, 36}, g[] = {0, 16, 2, 18}, b[] = {0, 8, 1, 9};
    return static_cast<std::uint8_t>(r[red] | g[green] | b[blue]);
}

}  // namespace maps
