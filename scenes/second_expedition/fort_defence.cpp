// The fort defence: the learner shoots a fire arrow from the fort's wall and the attackers' cover catches fire.
#include "frame/drawing.h"
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "picture/fort_bow.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/second_expedition/second_expedition.h"

ImageBlock fort_sprite_a;
ImageBlock fort_sprite_b;

namespace {

constexpr const char* shoot_prompt = N_("PRESS ANY KEY TO SHOOT ARROW.");

struct TrackRow {
    int ax, ay, bx, by;
};
// Where the pairs of the track stand, climbing up and to the right.
constexpr TrackRow track_rows[] = {{335, 260, 325, 220}, {350, 210, 345, 175}, {380, 170, 375, 135}};

// The arrow on row 319 with its tip column at x + 28: a shaft and the head's stroke.
void draw_arrow(int x, int shaft_colour, int head_colour) {
    setcolor(shaft_colour);
    line(x, 319, x + 28, 319);
    setcolor(head_colour);
    line(x + 25, 313, x + 29, 319);
}

void draw_line(const fort_bow::Line& l) { line(l.x1, l.y1, l.x2, l.y2); }

void put_a(int x, int y) { putimage(x, y, fort_sprite_a.get(), XOR_PUT); }
void put_b(int x, int y) { putimage(x, y, fort_sprite_b.get(), XOR_PUT); }

}  // namespace

void draw_fort_sprites() {
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    setcolor(LIGHTBLUE);
    // Each tongue is pointed at the top, widest near its middle and drawn to
    // a point at the bottom; the fill stops at its LIGHTBLUE outline.
    polyline({{8, 0}, {12, 13}, {11, 26}, {7, 35}, {3, 28}, {2, 18}, {5, 8}, {8, 0}});
    floodfill(4, 18, LIGHTBLUE);
    polyline({{25, 0}, {30, 10}, {31, 21}, {27, 30}, {22, 35}, {17, 30}, {14, 20}, {18, 9}, {25, 0}});
    floodfill(22, 17, LIGHTBLUE);
    polyline({{113, 2}, {117, 13}, {116, 24}, {111, 31}, {107, 25}, {106, 15}, {113, 2}});
    floodfill(111, 18, LIGHTBLUE);
    polyline({{126, 2}, {132, 11}, {134, 22}, {130, 31}, {127, 35}, {123, 29}, {121, 19}, {123, 10}, {126, 2}});
    floodfill(128, 21, LIGHTBLUE);
}

void show_fort_defence() {
    clearviewport();
    draw_fort_sprites();
    fort_sprite_a = allocate_block(imagesize(0, 0, 36, 36));
    getimage(0, 0, 36, 36, fort_sprite_a.get());
    fort_sprite_b = allocate_block(imagesize(100, 0, 136, 36));
    getimage(100, 0, 136, 36, fort_sprite_b.get());

    clearviewport();
    picture_name = "fort.bgi";
    picture_top = 0;
    ShowBGI();

    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(WHITE);
    narration_block(0, 0, {_("La Vorel's fur-trading posts were"), _("sometimes attacked by hostile Indians.")});
    place_text(100, 410, "%s", _(shoot_prompt));

    // Any key shoots, ESC too: there is no way out here and no wrong key.
    getch();
    setcolor(BLACK);
    place_text(100, 410, "%s", _(shoot_prompt));

    // The bow lets go: the bent string and the resting arrow go, the string stands straight.
    setcolor(BLACK);
    for (const fort_bow::Line& gone :
         {fort_bow::bent_string_top, fort_bow::bent_string_bottom, fort_bow::arrow_shaft, fort_bow::arrow_head}) {
        draw_line(gone);
    }
    setcolor(LIGHTCYAN);
    draw_line(fort_bow::released_string);

    // The arrow flies right and is erased in BLACK, so it leaves a black streak.
    int x = 245;
    for (; x <= 349; ++x) {
        draw_arrow(x, LIGHTRED, LIGHTBLUE);
        delay(3);
        draw_arrow(x, BLACK, BLACK);
    }
    draw_arrow(x, LIGHTRED, LIGHTBLUE);

    // The flames leap up from the brush of the attackers' breastwork where
    // the arrow struck; the first pass takes each pair away again, the
    // second lays all three down for good.
    for (int pass = 1; pass <= 2; ++pass) {
        for (const TrackRow& row : track_rows) {
            put_a(row.ax, row.ay);
            put_b(row.bx, row.by);
            delay(250);
            if (pass == 1) {
                put_a(row.ax, row.ay);
                delay(20);
                put_b(row.bx, row.by);
                delay(20);
            }
        }
    }

    // A pair beside the track flickers, a tongue of each leaping up in turn.
    for (int y = 210; y >= 198; y -= 4) {
        put_a(430, y);
        put_b(460, y);
        delay(80);
        for (int lift = 0; lift <= 32; lift += 4) {
            put_a(460, y - lift);
            delay(80);
            put_a(460, y - lift);
            put_b(435, y - lift - 2);
            delay(80);
            put_b(435, y - lift - 2);
        }
        put_a(430, y);
        put_b(460, y);
        delay(20);
    }
    // One step beyond the loops: the pair at row 194 and a tongue 36 rows above it.
    put_a(430, 194);
    put_b(460, 194);
    put_a(460, 158);

    continue_prompt();
    clearviewport();
    fort_sprite_a.reset();
    fort_sprite_b.reset();
    restart_graphics();
}
