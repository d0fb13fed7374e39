// Portaging: two men carry an upturned canoe over their heads past rough water.
#include <cstdint>

#include "frame/drawing.h"
#include "frame/text.h"
#include "platform/catalogue.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock portage_frame_a;
ImageBlock portage_frame_b;
ImageBlock portage_frame_c;


namespace {

constexpr int walk_row = 186;

// What every pose shares, for a man whose shirt is centred on `centre`: the
// shirt and both arms raised to the canoe's underside (LIGHTBLUE), and the
// waistband of the trousers (GREEN). The head is hidden inside the canoe.
void draw_carrier_top(int centre, int back_hand, int front_hand) {
    setcolor(LIGHTBLUE);
    polyline({{centre - 6, 207}, {centre + 6, 207}, {centre + 7, 227}, {centre - 7, 227}, {centre - 6, 207}});
    polyline({{centre - 6, 213}, {back_hand, 203}});
    polyline({{centre + 6, 213}, {front_hand, 203}});
    setcolor(GREEN);
    line(centre - 7, 228, centre + 7, 228);
}

// A trouser leg from the hip down to row 263 (or higher for a lifted foot):
// its back and front edges, closed at the ankle.
void draw_leg(std::initializer_list<Point> back_edge,
              std::initializer_list<Point> front_edge) {
    setcolor(GREEN);
    polyline(back_edge);
    polyline(front_edge);
    const Point back_ankle = *(back_edge.end() - 1);
    const Point front_ankle = *(front_edge.end() - 1);
    line(back_ankle.x, back_ankle.y, front_ankle.x, front_ankle.y);
}

// A shoe, toe to the right: on the ground on rows 264 to 267, or lifted.
void draw_shoe(int left, int top, int right, int bottom) {
    setcolor(LIGHTGRAY);
    rectangle(left, top, right, bottom);
}

}  // namespace

void draw_portage_canoe(std::int16_t dx) {
    setfillstyle(SOLID_FILL, RED);
    setcolor(RED);
    polyline({{dx + 30, 216}, {dx + 24, 210}, {dx + 22, 206}, {dx + 22, 198}, {dx + 26, 192},
              {dx + 36, 186}, {dx + 185, 186}, {dx + 193, 191}, {dx + 195, 195}, {dx + 195, 200},
              {dx + 192, 206}, {dx + 186, 215}, {dx + 185, 209}, {dx + 181, 204}, {dx + 48, 204},
              {dx + 37, 207}, {dx + 30, 216}});
    floodfill(dx + 37, 195, RED);
}

// Pose A: the back leg bent at the knee, its foot lifted; the front leg straight.
void draw_carrier_a(std::int16_t dx) {
    draw_carrier_top(dx + 72, dx + 62, dx + 87);
    draw_leg({{dx + 66, 229}, {dx + 65, 245}, {dx + 62, 254}},
             {{dx + 71, 229}, {dx + 70, 246}, {dx + 67, 255}});
    draw_shoe(dx + 61, 256, dx + 66, 259);
    draw_leg({{dx + 74, 229}, {dx + 74, 263}}, {{dx + 79, 229}, {dx + 79, 263}});
    draw_shoe(dx + 74, 264, dx + 83, 267);
}

// Pose B: a full stride, both feet on the ground.
void draw_carrier_b(std::int16_t dx) {
    draw_carrier_top(dx + 75, dx + 65, dx + 88);
    draw_leg({{dx + 69, 229}, {dx + 64, 263}}, {{dx + 74, 229}, {dx + 69, 263}});
    draw_shoe(dx + 64, 264, dx + 72, 267);
    draw_leg({{dx + 76, 229}, {dx + 83, 263}}, {{dx + 81, 229}, {dx + 88, 263}});
    draw_shoe(dx + 83, 264, dx + 91, 267);
}

// Pose C: the legs together and straight, the back foot just lifted.
void draw_carrier_c(std::int16_t dx) {
    draw_carrier_top(dx + 89, dx + 79, dx + 102);
    draw_leg({{dx + 83, 229}, {dx + 81, 258}}, {{dx + 88, 229}, {dx + 86, 258}});
    draw_shoe(dx + 77, 259, dx + 84, 262);
    draw_leg({{dx + 89, 229}, {dx + 89, 263}}, {{dx + 94, 229}, {dx + 94, 263}});
    draw_shoe(dx + 89, 264, dx + 98, 267);
}

void animate_portage() {
    clearviewport();
    draw_portage_canoe(0);
    draw_carrier_a(0);
    draw_carrier_a(75);
    portage_frame_a = allocate_block(imagesize(22, 186, 195, 267));
    getimage(22, 186, 195, 267, portage_frame_a.get());

    clearviewport();
    draw_portage_canoe(8);
    draw_carrier_b(0);
    draw_carrier_b(75);
    portage_frame_b = allocate_block(imagesize(26, 186, 207, 267));
    getimage(26, 186, 207, 267, portage_frame_b.get());

    clearviewport();
    draw_portage_canoe(18);
    draw_carrier_c(0);
    draw_carrier_c(75);
    portage_frame_c = allocate_block(imagesize(33, 186, 224, 267));
    getimage(33, 186, 224, 267, portage_frame_c.get());

    clearviewport();
    setfillstyle(SOLID_FILL, BROWN);
    setcolor(BROWN);
    bar(0, 269, 639, 479);

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    place_text(5, 300, _("PORTAGING around rough water was sometimes necessary."));

    // The frames lie wholly above the ground, so each put falls on black and
    // its second put gives back black. Within a step the order is C, A, B.
    std::int16_t x = 0;
    for (; x <= 400; x += 25) {
        putimage(x, walk_row, portage_frame_c.get(), XOR_PUT);
        delay(200);
        putimage(x, walk_row, portage_frame_c.get(), XOR_PUT);
        putimage(x + 6, walk_row, portage_frame_a.get(), XOR_PUT);
        delay(200);
        putimage(x + 6, walk_row, portage_frame_a.get(), XOR_PUT);
        putimage(x + 12, walk_row, portage_frame_b.get(), XOR_PUT);
        delay(200);
        putimage(x + 12, walk_row, portage_frame_b.get(), XOR_PUT);
    }
    // One step on, frame C stays: (437,186), its right edge at x 628.
    putimage(x + 12, walk_row, portage_frame_c.get(), XOR_PUT);

    portage_frame_a.reset();
    portage_frame_b.reset();
    portage_frame_c.reset();
}

void show_portaging() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 200, {_("They often met rapids, shallow water, log jams"),
                             _("and waterfalls. Then they had to carry their canoes"),
                             _("to a spot where they could launch them safely.")});
    continue_prompt();
    animate_portage();
    continue_prompt();
}
