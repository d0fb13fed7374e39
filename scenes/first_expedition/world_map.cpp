// The world map the Atlantic crossings sail over: the ship sprite, its frames, the map's colours and
// the opening every voyage shares.
#include <span>

#include "frame/drawing.h"
#include "frame/picture.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock ship_sprite;

namespace {

constexpr Point crossing_seeds[] = {{100, 125}, {72, 126}, {159, 125}, {103, 90},  {131, 95},  {106, 80},
                                    {99, 76},   {117, 73}, {121, 104}, {100, 155}, {140, 186}, {154, 188}};
constexpr Point return_seeds[] = {{100, 125}, {72, 126}, {159, 125}, {103, 90}, {131, 95},
                                  {106, 80},  {99, 76},  {117, 73},  {120, 103}};
constexpr Point coast_pixels[] = {{162, 188}, {163, 187}};

void paint_france() {
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    setcolor(LIGHTCYAN);
    floodfill(france_seed().x, france_seed().y, BLACK);
}

void paint_new_world(std::span<const Point> seeds) {
    setfillstyle(SOLID_FILL, GREEN);
    setcolor(GREEN);
    for (const Point& seed : seeds) floodfill(seed.x, seed.y, BLACK);
}

}  // namespace

Point france_seed() { return {314, 147}; }
std::span<const Point> crossing_green_seeds() { return crossing_seeds; }
std::span<const Point> return_green_seeds() { return return_seeds; }
std::span<const Point> crossing_coast_pixels() { return coast_pixels; }

// One frame of a voyage: the sprite shows for 50 ms; the second XOR put
// gives back exactly the map that lay under it.
void sail_frame(int x, int y) { flash_sprite(ship_sprite, x, y, 50); }

void paint_crossing_map() {
    paint_france();
    paint_new_world(crossing_green_seeds());
    for (const Point& pixel : crossing_coast_pixels()) putpixel(pixel.x, pixel.y, GREEN);
}

void paint_return_map() {
    paint_france();
    paint_new_world(return_green_seeds());
}

void open_voyage_map(void (*paint)(), std::initializer_list<scene_texts::SceneText> labels) {
    clearviewport();
    picture_name = "world2.bgi";
    picture_top = 0;
    ShowBGI();
    paint();

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    for (const auto& label : labels) place_scene_text(label);
}
