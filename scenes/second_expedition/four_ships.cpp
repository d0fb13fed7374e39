// The four ships of the second expedition cross the Atlantic: a leak, lightning, pirates and a wreck.
#include <algorithm>
#include <cstdint>

#include "frame/drawing.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "graphics/sound.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/second_expedition/second_expedition.h"
#include "picture/scene_texts.h"

namespace {

// The columns after whose frames the last ship drifts one row south.
constexpr int drift_columns[] = {187, 183, 179, 175, 172, 168, 164, 160, 157, 153, 149, 145, 142, 138, 134, 130};

// Every ship is ship_sprite put with XOR: a second put at the same corner
// gives back exactly the map that lay under it.
void put_ship(int x, int y) { putimage(x, y, ship_sprite.get(), XOR_PUT); }

// A caption stands at the top while its animation runs. It is erased by
// drawing it again in BLACK, which leaves black letters over the map.
void caption(const scene_texts::SceneText& text, int colour) {
    setcolor(colour);
    place_scene_text(text);
}

// One stroke of the bolt at step i: two short slashes, a broken line.
void lightning_stroke(int i) {
    line(340 - i, 42 + i, 342 - i, 40 + i);
    line(343 - i, 40 + i, 345 - i, 38 + i);
}

// Four ships leave France together, one above the other; three wait, and the
// lowest, the leaking one, turns back alone.
void leave_france_and_leak() {
    for (int x = 292; x >= 260; --x) flash_sprite(ship_sprite, {{x, 137}, {x, 122}, {x, 107}, {x, 92}}, 50);
    put_ship(259, 122);
    put_ship(259, 107);
    put_ship(259, 92);

    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    caption(scene_texts::leak_caption, WHITE);
    for (int x = 259; x <= 292; ++x) flash_sprite(ship_sprite, x, 137, 100);
    caption(scene_texts::leak_caption, BLACK);
    put_ship(259, 122);
    put_ship(259, 107);
    put_ship(259, 92);
}

// The three go on, one row lower each, until the bolt comes down from the upper
// right onto the lowest; erased in BLACK, it leaves a black streak behind it.
void lightning() {
    for (int x = 259; x >= 230; --x) flash_sprite(ship_sprite, {{x, 137}, {x, 122}, {x, 107}}, 100);
    put_ship(229, 137);
    put_ship(229, 122);
    put_ship(229, 107);

    caption(scene_texts::lightning_caption, WHITE);
    for (int i = 0; i <= 101; ++i) {
        setcolor(LIGHTCYAN);
        lightning_stroke(i);
        delay(20);
        setcolor(BLACK);
        lightning_stroke(i);
    }
    put_ship(229, 137);
    put_ship(229, 122);
    put_ship(229, 107);
    graphics::play_cue("thunder.wav");
    caption(scene_texts::lightning_caption, BLACK);
}

// Two survivors, on rows 137 and 122, drift south as they sail west; a pirate
// comes in from the east and takes the lower one away to the north-east.
void pirates() {
    std::int16_t x = 229;
    std::int16_t y = 137;
    for (int frame = 0; frame < 40; ++frame, --x, ++y) flash_sprite(ship_sprite, {{x, y}, {x, y - 15}}, 100);
    put_ship(189, 177);
    put_ship(189, 162);

    caption(scene_texts::pirate_caption, WHITE);
    // Four rows lower every ten columns.
    y = 139;
    for (x = 298; x >= 208; --x) {
        flash_sprite(ship_sprite, x, y, 50);
        if (x < 298 && (298 - x) % 10 == 0) y += 4;
    }
    // It comes alongside the lower ship, which leaves its waiting place.
    put_ship(207, 175);
    put_ship(189, 177);
    put_ship(207, 175);

    // Away with its prize, four rows higher every ten columns.
    y = 177;
    for (x = 189; x <= 280; ++x) {
        flash_sprite(ship_sprite, {{x, y}, {x + 18, y - 2}}, 50);
        if (x > 189 && (x - 189) % 10 == 0) y -= 4;
    }
    caption(scene_texts::pirate_caption, BLACK);
    put_ship(189, 162);
}

// The last ship sails west, drifting south one row after each of the drift
// columns, then edges a little north onto the shore and runs aground.
void last_ship_aground() {
    std::int16_t y = 162;
    for (std::int16_t x = 189; x >= 129; --x) {
        flash_sprite(ship_sprite, x, y, 50);
        if (std::ranges::find(drift_columns, x) != std::ranges::end(drift_columns)) ++y;
    }
    for (std::int16_t x = 128; x >= 114; --x) {
        flash_sprite(ship_sprite, x, y, 50);
        if (x == 127 || x == 124) --y;
    }
    put_ship(113, 176);
    graphics::play_cue("crash.wav");

    // The wreck mark, at the ship's upper-left corner, drawn with lines and
    // pixels so that it stays when the ship is erased.
    setcolor(BROWN);
    line(108, 173, 111, 176);
    line(108, 172, 112, 176);
    putpixel(110, 177, BROWN);
    line(111, 173, 113, 173);
    putpixel(114, 172, BROWN);
    setcolor(WHITE);
    line(110, 172, 113, 172);
    line(111, 174, 112, 174);
}

}  // namespace

void show_four_ships() {
    open_voyage_map(paint_return_map, {scene_texts::canada, scene_texts::france});

    leave_france_and_leak();
    lightning();
    pirates();
    last_ship_aground();

    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(scene_texts::aground_narration);
    put_ship(113, 176);

    continue_prompt();
    clearviewport();
    restart_graphics();
    ship_sprite.reset();
}
