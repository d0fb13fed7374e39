// The Griffon: the ship sails across above the sea, vanishes, and its wreck sinks; then the wreck on the map.
#include <cstdint>

#include "frame/drawing.h"
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "platform/sound.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock griffon_sprite;
ImageBlock wreck_sprite;


namespace {

// A square sail on mast `mast` from row `top` to `bottom`, its free edge
// bellied out to the right by the wind, filled WHITE.
void square_sail(int mast, int half_width, int top, int bottom) {
    const int left = mast - half_width;
    const int right = mast + half_width;
    const int middle = (top + bottom) / 2;
    polyline({{left, top}, {right, top}, {right + 3, middle}, {right, bottom}, {left, bottom}, {left, top}});
    floodfill(mast, middle, WHITE);
}

// The ship tipped over and sinking, bow first, within (518,252)-(594,332). It is
// drawn WHITE and BROWN so that, put with XOR on the LIGHTBLUE sea, the hull
// shows BROWN and the torn sails WHITE.
void draw_wreck() {
    setfillstyle(SOLID_FILL, WHITE);
    setcolor(WHITE);
    polyline({{518, 254}, {518, 270}});
    polyline({{518, 254}, {583, 330}});
    polyline({{518, 270}, {569, 330}, {574, 328}, {594, 332}});
    floodfill(539, 286, WHITE);

    // Three broken masts stand out from the deck; the rigging hangs loose.
    polyline({{530, 268}, {547, 254}});
    polyline({{546, 287}, {579, 259}});
    polyline({{562, 307}, {588, 285}});
    polyline({{547, 254}, {521, 256}});
    polyline({{579, 259}, {549, 253}});
    polyline({{588, 285}, {581, 262}});
    polyline({{588, 285}, {592, 312}});
    polyline({{579, 259}, {590, 262}});
    polyline({{590, 262}, {593, 270}});
    polyline({{576, 318}, {585, 311}});
    polyline({{592, 296}, {586, 303}});
    polyline({{531, 259}, {525, 257}});

    // Torn sails still hanging across the masts: five whole enough to fill, one in shreds.
    setfillstyle(SOLID_FILL, BROWN);
    setcolor(BROWN);
    polyline({{556, 259}, {561, 253}});   // a splintered yard
    polyline({{527, 261}, {536, 254}, {544, 268}, {537, 274}, {527, 261}});
    floodfill(539, 268, BROWN);
    polyline({{567, 260}, {573, 254}, {582, 264}, {575, 270}, {567, 260}});
    floodfill(569, 261, BROWN);
    polyline({{558, 269}, {565, 263}, {573, 273}, {566, 279}, {558, 269}});
    floodfill(566, 268, BROWN);
    polyline({{544, 277}, {553, 269}, {563, 283}, {556, 289}, {544, 277}});
    floodfill(551, 275, BROWN);
    polyline({{559, 295}, {569, 286}, {577, 300}, {570, 307}, {559, 295}});
    floodfill(567, 293, BROWN);
    polyline({{574, 287}, {580, 282}, {589, 292}, {585, 295}});
}

// The Griffon under sail, sailing right, within (191,90)-(311,165): a BROWN
// hull with a raised stern and three masts carrying seven WHITE sails.
void draw_griffon() {
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, BROWN);
    line(192, 150, 306, 150);
    line(192, 150, 207, 165);
    line(207, 165, 292, 165);
    line(292, 165, 310, 146);
    floodfill(236, 157, BROWN);
    bar(193, 144, 200, 149);            // the stern castle

    // The masts show only between and below the sails.
    line(214, 117, 214, 122);
    line(214, 136, 214, 137);
    line(214, 148, 214, 149);
    line(245, 91, 245, 94);
    line(245, 109, 245, 110);
    line(245, 126, 245, 127);
    line(245, 147, 245, 149);
    line(276, 114, 276, 119);
    line(276, 134, 276, 134);
    line(276, 147, 276, 149);

    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    square_sail(214, 9, 123, 135);
    square_sail(214, 11, 138, 147);
    square_sail(245, 9, 95, 108);
    square_sail(245, 12, 111, 125);
    square_sail(245, 13, 128, 146);
    square_sail(276, 10, 120, 133);
    square_sail(276, 12, 135, 146);
}

}  // namespace

void show_griffon_voyage() {
    clearviewport();
    draw_wreck();
    wreck_sprite = allocate_block(imagesize(518, 252, 594, 332));
    getimage(518, 252, 594, 332, wreck_sprite.get());
    putimage(518, 252, wreck_sprite.get(), XOR_PUT);

    clearviewport();
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    setcolor(LIGHTBLUE);
    rectangle(0, 167, 639, 479);
    floodfill(10, 176, LIGHTBLUE);

    draw_griffon();
    griffon_sprite = allocate_block(imagesize(191, 90, 311, 165));
    getimage(191, 90, 311, 165, griffon_sprite.get());
    putimage(191, 90, griffon_sprite.get(), XOR_PUT);

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    place_text(0, 5, "He built the first ship to sail the Great Lakes.");

    // The ship's lowest row is 165 and the sea starts at 167: every put lands
    // on black and shows the ship's own colours. No copy is left at the end.
    for (std::int16_t x = 191; x <= 510; ++x) {
        putimage(x, 90, griffon_sprite.get(), XOR_PUT);
        delay(20);
        putimage(x, 90, griffon_sprite.get(), XOR_PUT);
    }
    griffon_sprite.reset();

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(YELLOW);
    narration_block(0, 25, {"It sank on its maiden voyage with a full",
                            "cargo of valuable furs aboard."});

    // Each step of the sinking lasts as long as its sound.
    const std::int16_t x = 510;
    std::int16_t y = 170;
    for (; y <= 350; y += 20) {
        putimage(x, y, wreck_sprite.get(), XOR_PUT);
        platform::play_cue("blub.wav");
        putimage(x, y, wreck_sprite.get(), XOR_PUT);
    }
    putimage(x, y, wreck_sprite.get(), XOR_PUT);   // the wreck rests at (510,370)

    continue_prompt();
    wreck_sprite.reset();
}

void show_griffon_wreck_map() {
    clearviewport();
    picture_name = "gtlakes.bgi";
    picture_top = 0;
    ShowBGI();

    // A LIGHTCYAN disc in a black ring with a cross through its centre.
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    setcolor(BLACK);
    circle(460, 399, 11);
    floodfill(460, 399, BLACK);
    line(449, 399, 471, 399);
    line(460, 389, 460, 410);

    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    setcolor(LIGHTCYAN);
    place_text(525, 383, "The GRIFFON");
    place_text(525, 393, "probably sank");
    place_text(525, 403, "at the X.");

    continue_prompt();
    restart_graphics();
}

void show_griffon() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 0, {"He built a ship, THE GRIFFON, on Lake Erie.",
                           "It sailed to Lake Michigan and was loaded with furs."});
    // Time to read the two lines before the animation clears them.
    delay(3000);
    show_griffon_voyage();
    show_griffon_wreck_map();
}
