// The outward and return Atlantic crossings: the small ship sails over the world map.
#include <cstddef>
#include <cstdint>

#include "frame/drawing.h"
#include "frame/lesson.h"
#include "frame/picture.h"
#include "frame/text.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock ship_sprite;


namespace {

// The seeds follow the coastlines of "world2.bgi"; every fill stops at colour 0.
constexpr Point france_seed{314, 147};
constexpr Point crossing_green_seeds[] = {
    {100, 125}, {72, 126}, {159, 125}, {103, 90}, {131, 95}, {106, 80},
    {99, 76},   {117, 73}, {121, 104}, {100, 155}, {140, 186}, {154, 188}};
constexpr Point return_green_seeds[] = {
    {100, 125}, {72, 126}, {159, 125}, {103, 90}, {131, 95},
    {106, 80},  {99, 76},  {117, 73},  {120, 103}};

// One frame of a voyage: the sprite shows for 50 ms; the second XOR put
// gives back exactly the map that lay under it.
void sail_frame(int x, int y) {
    putimage(x, y, ship_sprite.get(), XOR_PUT);
    delay(50);
    putimage(x, y, ship_sprite.get(), XOR_PUT);
}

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

// A small sailing ship in BROWN and WHITE, filling (292,137)-(305,150).
void draw_ship() {
    setcolor(BROWN);
    moveto(292, 148);
    lineto(305, 148);
    lineto(304, 149);
    lineto(293, 149);
    lineto(294, 150);
    lineto(303, 150);

    setcolor(WHITE);
    moveto(299, 139);
    lineto(292, 146);
    lineto(303, 146);
    lineto(299, 139);
    setfillstyle(SOLID_FILL, WHITE);
    floodfill(298, 143, WHITE);

    // The mast goes last so it stands over the sail.
    setcolor(BROWN);
    line(299, 137, 299, 147);
}

}  // namespace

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

void capture_ship_sprite() {
    clearviewport();
    draw_ship();
    ship_sprite = allocate_block(imagesize(292, 137, 305, 150));
    getimage(292, 137, 305, 150, ship_sprite.get());
}

void show_atlantic_crossing() {
    capture_ship_sprite();

    clearviewport();
    picture_name = "world2.bgi";
    picture_top = 0;
    ShowBGI();
    paint_crossing_map();

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    place_text(20, 150, "NEW WORLD");
    place_text(176, 168, "ATLANTIC");
    place_text(203, 182, "OCEAN");
    place_text(325, 130, "FRANCE");

    // Westward from France, climbing two rows before the frames at x 272, 252, ..., 172.
    std::int16_t x = 292;
    std::int16_t y = 137;
    for (; x >= 163; --x) {
        if (x == 272 || x == 252 || x == 232 || x == 212 || x == 192 || x == 172) y -= 2;
        sail_frame(x, y);
    }
    // One step beyond the last frame the ship stays: (162,125).
    putimage(x, y, ship_sprite.get(), XOR_PUT);

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    text_y = 10;
    text_x = 5;
    show_text(text_x, text_y, "In 1670 La Vorel sailed from France to the New World.");
    text_x = 5;
    show_text(text_x, text_y, "In those days the crossing took many weeks.");

    continue_prompt();
    restart_graphics();
}

void show_return_voyage() {
    clearviewport();
    picture_name = "world2.bgi";
    picture_top = 0;
    ShowBGI();
    paint_return_map();

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    place_text(60, 100, "CANADA");
    place_text(176, 168, "ATLANTIC");
    place_text(203, 182, "OCEAN");
    place_text(325, 130, "FRANCE");

    // Eastward to France, dropping two rows after the frames at x 172, 192, 212 and 252.
    std::int16_t x = 160;
    std::int16_t y = 130;
    for (; x <= 292; ++x) {
        sail_frame(x, y);
        if (x == 172 || x == 192 || x == 212 || x == 252) y += 2;
    }
    // One step beyond the last frame the ship stays: (293,138).
    putimage(x, y, ship_sprite.get(), XOR_PUT);

    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    text_x = 5;
    text_y = 0;
    show_text(text_x, text_y, "The journey back to France by sailing ship took many weeks.");

    continue_prompt();
    clearviewport();
    restart_graphics();
}
