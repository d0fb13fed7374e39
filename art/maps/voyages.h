// What the crossing scenes put on "world2.bgi": every place a ship's sprite is put, and the GREEN seeds.
#pragma once

#include <utility>
#include <vector>

namespace maps {

// The top-left corners of every put of the ship sprite in the outward and
// return crossings and the four ships' crossing, in screen pixels.
std::vector<std::pair<int, int>> voyage_positions();
// The GREEN seeds of both paint routines (crossing and return); the last two
// of the crossing's lie in the Gulf of Mexico's inset.
std::vector<std::pair<int, int>> green_seeds();

}  // namespace maps
