// Where the attackers show above their breastwork in fort.bgi: the part of each figure that stands
// against the night sky, shared by the picture's drawing (art/) and the tests that look at it.
#pragma once

namespace fort_attackers {

struct Box {
    int left, top, right, bottom;
};

// Left to right: one crouching, one standing to draw his bow at the fort, one
// crouching with a raised club. Below `bottom` the breastwork hides them.
inline constexpr Box figures[] = {{383, 262, 400, 287}, {403, 240, 426, 287}, {427, 258, 444, 287}};

// Where the breastwork's logs begin: their cut ends face the fort, and the
// arrow's tip at x 379 on row 319 stops against them.
inline constexpr int log_face = 380;

}  // namespace fort_attackers
