// The picture generators of the hunt, the death and the fort: what each file is and where it goes.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "art/pictures/brush.h"
#include "picture/picture_file.h"

namespace art {

// One palette for the hunter, the deer and the explorer: the last of these
// pictures loaded colours the whole screen, so they must agree. Woodland at
// dusk; everything behind the narration rows (100-260) stays dark.
namespace woodland {
enum Colour {
    black,
    haze,
    leaf,
    leaf_light,
    bark,
    brown,
    tan,
    gray,
    dark_gray,
    red,
    blue,
    gold,
    olive,
    teal,
    sky,
    white
};
constexpr std::array<std::uint8_t, 16> palette = {
    hardware(0, 0, 0), hardware(1, 1, 2), hardware(0, 1, 0), hardware(1, 2, 1), hardware(1, 0, 0), hardware(2, 1, 0),
    hardware(3, 2, 1), hardware(2, 2, 2), hardware(1, 1, 1), hardware(2, 0, 0), hardware(0, 1, 2), hardware(3, 3, 1),
    hardware(1, 1, 0), hardware(0, 1, 1), hardware(1, 2, 3), hardware(3, 3, 3)};
}  // namespace woodland

// What the shot sequence relies on in a target picture: the BLACK fill from
// `seed` takes the whole figure but the run on `run_row`, which a BLACK line
// then clears; the bullet starts at the hunter's muzzle.
namespace shot {
constexpr Point seed{95, 285};
constexpr int run_row = 251, run_left = 27, run_right = 32;
constexpr Point muzzle{500, 71};
}  // namespace shot

// The fort at night. Colour c under a LIGHTBLUE (9) flame put with XOR shows
// as c ^ 9, so every colour of the attackers, their breastwork and the sky
// where the flames go is paired with a fire colour: night 0 / yellow 9, sky
// 1 / red 8, log_dark 2 / pale_yellow 11, log 3 / orange 10, log_light 4 /
// scarlet 13, earth 5 / tan 12, grass 6 / white 15, stone 7 / gold 14. The scene's LIGHTCYAN string is pale_yellow,
// its LIGHTRED shaft tan and its LIGHTBLUE arrowhead yellow, a fire arrow.
namespace fort {
enum Colour {
    night,
    sky,
    log_dark,
    log,
    log_light,
    earth,
    grass,
    stone,
    red,
    yellow,
    orange,
    pale_yellow,
    tan,
    scarlet,
    gold,
    white
};
constexpr std::array<std::uint8_t, 16> palette = {
    hardware(0, 0, 0), hardware(0, 0, 1), hardware(1, 0, 0), hardware(2, 1, 0), hardware(2, 1, 1), hardware(1, 1, 0),
    hardware(0, 1, 0), hardware(1, 1, 1), hardware(3, 0, 0), hardware(3, 3, 0), hardware(3, 2, 0), hardware(3, 3, 1),
    hardware(3, 2, 1), hardware(3, 1, 0), hardware(3, 2, 0), hardware(3, 3, 3)};
// The bent string, the resting arrow and the released string lie where
// picture/fort_bow.h says, for the scene erases and draws them.
}  // namespace fort

struct Picture {
    const char* name;
    int top;  // the screen row the scenes put it at
    picture_file::Image (*make)();
};

picture_file::Image make_hunter();
picture_file::Image make_deer();
picture_file::Image make_dead_deer();
picture_file::Image make_explorer();
picture_file::Image make_dead_explorer();
picture_file::Image make_fort();

// All six, in the order the lesson first shows them.
const std::vector<Picture>& all_pictures();

// Draws the whole woodland of the hunter picture onto the screen; the
// target pictures cut their rectangles from the same drawing so they join it.
void draw_woodland();

}  // namespace art
