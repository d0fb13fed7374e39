// The world map the Atlantic crossings sail over: the ship sprite, its frames, the map's colours and
// the opening every voyage shares.
#include <cstddef>

#include "frame/drawing.h"
#include "frame/picture.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock ship_sprite;

namespace {

// The seeds follow the coastlines of "world2.bgi"; every fill stops at colour 0.
constexpr Point france_seed{314, 147};
constexpr Point crossing_green_seeds[] = {{100, 125}, {72, 126}, {159, 125}, {103, 90},  {131, 95},  {106, 80},
                                          {99, 76},   {117, 73}, {121, 104}, {100, 155}, {140, 186}, {154, 188}};
constexpr Point return_green_seeds[] = {{100, 125}, {72, 126}, {159, 125}, {103, 90}, {131, 95},
                                        {106, 80},  {99, 76},  {117, 73},  {120, 103}};

void paint_france() {
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    setcolor(LIGHTCYAN);
    floodfill(france_seed.x, france_seed.y, BLACK);
}

template <std::size_t N>
void paint_new_world(const Point (&seeds)[N]) {
    setfillstyle(SOLID_FILL, GREEN);
    setcolor(GREEN);
    for (const Point& seed : seeds) floodfill(seed.x, seed.y, BLACK);
}

}  // namespace

// One frame of a voyage: the sprite shows for 50 ms; the second XOR put
// gives back exactly the map that lay under it.
void sail_frame(int x, int y) { flash_sprite(ship_sprite, x, y, 50); }

void paint_crossing_map() {
    paint_france();
    paint_new_world(crossing_green_seeds);
    // Two pixels of the coast that no fill reaches.
    putpixel(162, 188, GREEN);
    putpixel(163, 187, GREEN);
}

void paint_return_map() {
    paint_france();
    paint_new_world(return_green_seeds);
}

void open_voyage_map(void (*paint)(), std::initializer_list<MapLabel> labels) {
    clearviewport();
    picture_name = "world2.bgi";
    picture_top = 0;
    ShowBGI();
    paint();

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    for (const MapLabel& label : labels) place_text(label.x, label.y, "%s", _(label.text));
}
