// The outward Atlantic crossing: the small ship sails west over the world map.
#include <cstdint>

#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

namespace {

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

void capture_ship_sprite() {
    clearviewport();
    draw_ship();
    ship_sprite = allocate_block(imagesize(292, 137, 305, 150));
    getimage(292, 137, 305, 150, ship_sprite.get());
}

void provide_ship_sprite() {
    if (ship_sprite) return;
    capture_ship_sprite();
    restart_graphics();
}

void show_atlantic_crossing() {
    capture_ship_sprite();

    open_voyage_map(paint_crossing_map,
                    {scene_texts::new_world, scene_texts::atlantic, scene_texts::ocean, scene_texts::france});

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
    narration_block(scene_texts::crossing_narration);

    continue_prompt();
    restart_graphics();
}
