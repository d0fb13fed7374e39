// The lesson's three maps and the title map's outline, drawn from the committed coastline data.
//
// Each make_* routine reads its data from `data` (art/maps/data), draws the
// map into the in-memory screen with the lesson's graphics layer and returns
// it as a picture; the same data always gives the same picture. They throw
// std::runtime_error when a data file cannot be read.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "art/maps/canvas.h"
#include "art/maps/projection.h"
#include "picture/picture_file.h"
#include "platform/screen.h"

namespace maps {

// "world2.bgi": the Atlantic between the New World and France.
picture_file::Image make_world_map(const std::filesystem::path& data);
picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection);
// "gtlakes.bgi": the Great Lakes and the upper St. Lawrence, with the Griffon's inset.
picture_file::Image make_great_lakes_map(const std::filesystem::path& data);
// The same two maps with their labels in `language` (one of picture_languages,
// or "en"): every other pixel is the English picture's.
picture_file::Image make_world_map(const std::filesystem::path& data, std::string_view language);
picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection,
                                   std::string_view language);
picture_file::Image make_great_lakes_map(const std::filesystem::path& data, std::string_view language,
                                         std::vector<PlacedName>* names = nullptr);
// "miss.bgi": the Mississippi basin and the Gulf of Mexico; and with its names in `language`.
picture_file::Image make_mississippi_map(const std::filesystem::path& data);
// `names`, when given, receives the names written on the features and the boxes of their letters.
picture_file::Image make_mississippi_map(const std::filesystem::path& data, std::string_view language,
                                         std::vector<PlacedName>* names = nullptr);
// The source text of frame/title_map_data.h: the title map of Canada as tables.
std::string make_title_map_source(const std::filesystem::path& data);

// The projections, for the generator and its tests.
Mercator world_projection();
Mercator gulf_inset_projection();
LambertConic great_lakes_projection();
LambertConic griffon_inset_projection();
LambertConic mississippi_projection();
LambertConic title_projection();

// The languages besides English whose pictures are drawn again with their own
// labels, each into the data folder's subfolder of that name: every language
// with a catalogue (po/). Only the three maps carry text; the other pictures
// serve every language.
std::vector<std::string> picture_languages();

// A text drawn into a picture, in SMALL_FONT: the lesson cannot translate it as
// it draws. Its words are picture/picture_words.h's, in each language through
// the catalogue, which also hands them to screen readers with the screen.
struct PictureLabel {
    const char* text;
    int x, y;  // where outtextxy draws it
    int colour, size;
    platform::Rect room;  // what it must stay inside, on its own ground
    int line_step = 0;    // not 0: drawn in two lines this far apart, split at the middle space
};
// Draws the label as its picture carries it.
void draw_picture_label(const PictureLabel& label);
// world2.bgi's name of the Gulf inset, under its frame over open ocean; and
// gtlakes.bgi's title of the Griffon's inset, on the strip at its foot.
// `language` is "en" or one of picture_languages; another gives the English labels.
PictureLabel gulf_inset_label(std::string_view language);
// world2.bgi's name of the Mississippi's mouth in the inset, on the land north of it.
PictureLabel mississippi_mouth_label(std::string_view language);
PictureLabel griffon_inset_title(std::string_view language);
// What the scenes draw over world2.bgi: the ground under them is calm in
// each language's picture.
const std::vector<SceneText>& world_scene_texts();
// The same for gtlakes.bgi: the Fort Frontenac and Griffon screens' texts.
const std::vector<SceneText>& great_lakes_scene_texts();
// The same for miss.bgi: the claimed territory's and the landing's screens.
const std::vector<SceneText>& mississippi_scene_texts();

// Places the maps are made to fit.
inline constexpr GeoPoint la_rochelle{-1.15, 46.16};
inline constexpr GeoPoint kingston{-76.486, 44.231};
inline constexpr GeoPoint matagorda_bay{-96.25, 28.55};
inline constexpr GeoPoint mississippi_mouth{-89.25, 29.1};
// The inset of the Griffon's loss on the Great Lakes map, framed: its waters
// hold the mark at (460,399); it stays clear of the main map's lakes, of the
// label at x 525 and of the key prompt at row 460.
inline constexpr platform::Rect griffon_inset{380, 384, 519, 456};
// The inset's title strip, "NORTHERN LAKE MICHIGAN": its rows from here to the frame's foot.
inline constexpr int griffon_inset_title_top = 446;
// The inset of the Gulf of Mexico on the Atlantic map, framed in colour 0, over
// the main map's own Gulf: the last ship sails into it and runs aground at
// Matagorda Bay, west of the Mississippi's marked mouth.
inline constexpr platform::Rect gulf_inset{0, 136, 172, 250};
// The legend panel of the Mississippi map, under the black captions of the
// claimed territory and of the landing, below the landing mark's circle.
inline constexpr platform::Rect mississippi_legend{314, 345, 610, 416};
// The Atlantic map's rows 0 to this are a plain band of colour 0, under the
// narration and the captions.
inline constexpr int world_title_band_bottom = 47;

}  // namespace maps
