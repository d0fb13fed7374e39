// The lesson's three maps and the title map's outline, drawn from the committed coastline data.
//
// Each make_* routine reads its data from `data` (art/maps/data), draws the
// map into the in-memory screen with the lesson's graphics layer and returns
// it as a picture; the same data always gives the same picture. They throw
// std::runtime_error when a data file cannot be read.
#pragma once

#include <filesystem>
#include <string>

#include "art/maps/projection.h"
#include "picture/picture_file.h"
#include "platform/screen.h"

namespace maps {

// "world2.bgi": the Atlantic between the New World and France.
picture_file::Image make_world_map(const std::filesystem::path& data);
picture_file::Image make_world_map(const std::filesystem::path& data, const Mercator& projection);
// "gtlakes.bgi": the Great Lakes and the upper St. Lawrence, with the Griffon's inset.
picture_file::Image make_great_lakes_map(const std::filesystem::path& data);
// "miss.bgi": the Mississippi basin and the Gulf of Mexico.
picture_file::Image make_mississippi_map(const std::filesystem::path& data);
// The source text of frame/title_map_data.h: the title map of Canada as tables.
std::string make_title_map_source(const std::filesystem::path& data);

// The projections, for the generator and its tests.
Mercator world_projection();
LambertConic great_lakes_projection();
LambertConic griffon_inset_projection();
LambertConic mississippi_projection();
LambertConic title_projection();

// Places the maps are made to fit.
inline constexpr GeoPoint la_rochelle{-1.15, 46.16};
inline constexpr GeoPoint kingston{-76.486, 44.231};
inline constexpr GeoPoint matagorda_bay{-96.25, 28.55};
inline constexpr GeoPoint mississippi_mouth{-89.25, 29.1};
// The inset of the Griffon's loss on the Great Lakes map, framed: its waters
// hold the mark at (460,399); it stays clear of the main map's lakes, of the
// label at x 525 and of the key prompt at row 460.
inline constexpr platform::Rect griffon_inset{380, 384, 519, 456};

}  // namespace maps
