// Portaging: two men carry an upturned canoe over their heads past rough water.
#include <cstdint>
#include <cstdlib>

#include "frame/drawing.h"
#include "frame/text.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock portage_frame_a;
ImageBlock portage_frame_b;
ImageBlock portage_frame_c;

namespace {

constexpr int walk_row = 186;

// A limb or a body part `width` pixels across, from (x1,y1) to (x2,y2):
// parallel strokes side by side, across the limb's run.
void limb(int x1, int y1, int x2, int y2, int width, int colour) {
    setcolor(colour);
    const bool steep = std::abs(y2 - y1) >= std::abs(x2 - x1);
    for (int k = 0; k < width; ++k) {
        if (steep) line(x1 + k, y1, x2 + k, y2);
        else line(x1, y1 + k, x2, y2 + k);
    }
}

// What every pose shares, for a man whose shoulders are centred on
// `centre`: the head bowed under the canoe's underside, the shirt (LIGHTBLUE)
// from the shoulders to row 227 and both arms raised to the gunwales, the
// far one behind him and the near one ahead, and the trousers' seat (GREEN).
void draw_carrier_top(int centre, int back_hand, int front_hand) {
    // The head, a little ahead of the shoulders, with its hair and an ear.
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, BROWN);
    fillellipse(centre + 2, 209, 4, 4);
    setcolor(DARKGRAY);
    line(centre - 1, 206, centre + 3, 205);
    line(centre - 2, 207, centre - 1, 211);
    putpixel(centre + 5, 209, BLACK);
    // The far arm behind the body, drawn first.
    limb(centre - 5, 215, back_hand, 204, 3, BLUE);
    setcolor(LIGHTBLUE);
    line(centre - 5, 215, back_hand, 203);
    // The shirt: shoulders, chest and back, tucked in at the waist.
    limb(centre - 6, 214, centre - 5, 227, 12, LIGHTBLUE);
    setcolor(CYAN);
    line(centre - 6, 216, centre - 5, 227);
    // The near arm, a sleeve with its seam, up to the hand on the gunwale.
    limb(centre + 3, 215, front_hand - 2, 203, 3, LIGHTBLUE);
    setcolor(CYAN);
    line(centre + 3, 217, front_hand - 1, 205);
    setcolor(GREEN);
    line(centre - 5, 228, centre + 6, 228);
}

// A trouser leg from the hip through the knee to the ankle, five pixels
// across, shaded along its back edge.
void draw_leg(Point hip, Point knee, Point ankle) {
    limb(hip.x, hip.y, knee.x, knee.y, 5, GREEN);
    limb(knee.x, knee.y, ankle.x, ankle.y, 5, GREEN);
    setcolor(BLACK);
    putpixel(knee.x + 4, knee.y, BLACK);
}

// A shoe, toe to the right: a solid block on rows 264 to 267 for a foot
// on the ground; a small outline tipped toe-down for a lifted one.
void draw_shoe_on_ground(int left, int right) {
    setfillstyle(SOLID_FILL, LIGHTGRAY);
    bar(left, 264, right, 267);
    setcolor(DARKGRAY);
    line(left, 264, left + 1, 264);
}

void draw_lifted_shoe(int left, int top) {
    setcolor(LIGHTGRAY);
    polyline({{left, top}, {left + 5, top}, {left + 7, top + 3}, {left + 1, top + 3}, {left, top}});
}

// The rapids below the trail, running right to left: a ragged bank with
// stones, white water breaking in ridges and over boulders, and a calm
// pool at the foot of the screen where the prompt is written.
void draw_rough_water() {
    setcolor(BLUE);
    setfillstyle(SOLID_FILL, BLUE);
    polyline({{0, 344}, {40, 338}, {95, 342}, {150, 336}, {210, 340}, {270, 335}, {330, 341}, {390, 337},
              {450, 342}, {510, 336}, {570, 340}, {639, 337}, {639, 479}, {0, 479}, {0, 344}});
    floodfill(320, 420, BLUE);
    constexpr Point bank_stones[] = {{22, 338}, {118, 336}, {236, 335}, {352, 337}, {478, 337}, {602, 336}};
    for (const Point stone : bank_stones) {
        setcolor(DARKGRAY);
        setfillstyle(SOLID_FILL, DARKGRAY);
        fillellipse(stone.x, stone.y, 9, 4);
        setcolor(LIGHTGRAY);
        line(stone.x - 6, stone.y - 3, stone.x + 4, stone.y - 3);
    }
    // A fixed scatter, the same on every run.
    unsigned scatter = 12345;
    auto next = [&scatter](int n) {
        scatter = scatter * 1103515245u + 12345u;
        return static_cast<int>((scatter >> 16) % static_cast<unsigned>(n));
    };
    // The current: light streaks running with the water.
    setcolor(LIGHTBLUE);
    for (int i = 0; i < 140; ++i) {
        const int x = next(640), y = 348 + next(90);
        line(x, y, x + 6 + next(14), y);
    }
    // Standing waves: white crests of broken water with spray above them.
    for (int i = 0; i < 70; ++i) {
        const int x = next(640), y = 352 + next(84), half = 5 + next(10);
        setcolor(LIGHTCYAN);
        polyline({{x - half - 3, y + 2}, {x - half / 2, y - 1}, {x + half / 2, y - 1}, {x + half + 3, y + 2}});
        setcolor(WHITE);
        polyline({{x - half, y}, {x - half / 2, y - 2}, {x + half / 2, y - 2}, {x + half, y}});
        putpixel(x - 2 + next(5), y - 4 - next(3), WHITE);
        putpixel(x - 4 + next(9), y - 4 - next(3), LIGHTCYAN);
    }
    // Boulders: the water heaps up white on their upstream side and leaves
    // a V of foam behind them.
    constexpr Point boulders[] = {{70, 370}, {214, 392}, {380, 366}, {540, 388}, {620, 362}, {140, 416},
                                  {470, 414}, {300, 420}};
    for (const Point b : boulders) {
        setcolor(WHITE);
        setfillstyle(SOLID_FILL, WHITE);
        fillellipse(b.x + 3, b.y + 2, 13, 4);
        for (int k = 0; k < 8; ++k) putpixel(b.x + 12 + next(8), b.y - 7 + next(15), k % 2 ? WHITE : LIGHTCYAN);
        polyline({{b.x - 30, b.y - 7}, {b.x - 8, b.y - 3}});
        polyline({{b.x - 30, b.y + 8}, {b.x - 8, b.y + 4}});
        setcolor(LIGHTCYAN);
        polyline({{b.x - 44, b.y - 9}, {b.x - 31, b.y - 7}});
        polyline({{b.x - 44, b.y + 10}, {b.x - 31, b.y + 8}});
        setcolor(DARKGRAY);
        setfillstyle(SOLID_FILL, DARKGRAY);
        fillellipse(b.x, b.y - 1, 10, 6);
        setcolor(LIGHTGRAY);
        line(b.x - 6, b.y - 5, b.x + 4, b.y - 6);
        line(b.x - 3, b.y - 6, b.x + 1, b.y - 7);
        setcolor(BLACK);
        line(b.x - 7, b.y + 3, b.x + 6, b.y + 4);
    }
    // The pool: calm, dark, a few slow ripples.
    setfillstyle(SOLID_FILL, BLUE);
    bar(0, 440, 639, 479);
    setcolor(LIGHTBLUE);
    for (int x = 10; x < 640; x += 70) line(x, 446 + (x / 70) % 3 * 3, x + 24, 446 + (x / 70) % 3 * 3);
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
    // Light along the curve of the bark hull, the gunwale along its edge,
    // and the seams where the bark is sewn.
    setcolor(LIGHTRED);
    line(dx + 38, 188, dx + 183, 188);
    line(dx + 30, 193, dx + 36, 189);
    setcolor(BROWN);
    line(dx + 40, 202, dx + 186, 202);
    line(dx + 33, 208, dx + 40, 203);
    setcolor(BLACK);
    for (const int x : {70, 110, 150}) line(dx + x, 191, dx + x + 2, 200);
}

// Pose A: the back leg bent at the knee, its foot lifted; the front leg straight.
void draw_carrier_a(std::int16_t dx) {
    draw_carrier_top(dx + 74, dx + 62, dx + 87);
    draw_leg({dx + 69, 229}, {dx + 67, 245}, {dx + 63, 254});
    draw_lifted_shoe(dx + 61, 255);
    draw_leg({dx + 74, 229}, {dx + 75, 246}, {dx + 75, 263});
    draw_shoe_on_ground(dx + 75, dx + 84);
}

// Pose B: a full stride, both feet on the ground.
void draw_carrier_b(std::int16_t dx) {
    draw_carrier_top(dx + 78, dx + 66, dx + 91);
    draw_leg({dx + 73, 229}, {dx + 70, 246}, {dx + 66, 263});
    draw_shoe_on_ground(dx + 64, dx + 72);
    draw_leg({dx + 78, 229}, {dx + 81, 246}, {dx + 84, 263});
    draw_shoe_on_ground(dx + 83, dx + 91);
}

// Pose C: the legs together and straight, the back foot just lifted.
void draw_carrier_c(std::int16_t dx) {
    draw_carrier_top(dx + 92, dx + 80, dx + 102);
    draw_leg({dx + 86, 229}, {dx + 85, 244}, {dx + 81, 257});
    draw_lifted_shoe(dx + 77, 258);
    draw_leg({dx + 91, 229}, {dx + 91, 246}, {dx + 91, 263});
    draw_shoe_on_ground(dx + 90, dx + 99);
}

namespace {

// The three frames of the walk, drawn and captured in this order on an empty
// screen: the canoe shifted right by `canoe_dx`, both men in one pose (the
// second 75 pixels behind the first), and the rectangle taken.
struct FrameCapture {
    ImageBlock* frame;
    std::int16_t canoe_dx;
    void (*draw_carrier)(std::int16_t dx);
    int left, top, right, bottom;
};
const FrameCapture frame_captures[] = {
    {&portage_frame_a, 0, draw_carrier_a, 22, 186, 195, 267},
    {&portage_frame_b, 8, draw_carrier_b, 26, 186, 207, 267},
    {&portage_frame_c, 18, draw_carrier_c, 33, 186, 224, 267},
};

}  // namespace

void animate_portage() {
    for (const FrameCapture& capture : frame_captures) {
        clearviewport();
        draw_portage_canoe(capture.canoe_dx);
        capture.draw_carrier(0);
        capture.draw_carrier(75);
        *capture.frame = allocate_block(imagesize(capture.left, capture.top, capture.right, capture.bottom));
        getimage(capture.left, capture.top, capture.right, capture.bottom, capture.frame->get());
    }

    clearviewport();
    setfillstyle(SOLID_FILL, BROWN);
    setcolor(BROWN);
    bar(0, 269, 639, 479);
    draw_rough_water();

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    place_text(5, 300, "PORTAGING around rough water was sometimes necessary.");

    // The frames lie wholly above the ground, so each put falls on black and
    // its second put gives back black. Within a step the order is C, A, B.
    std::int16_t x = 0;
    for (; x <= 400; x += 25) {
        flash_sprite(portage_frame_c, x, walk_row, 200);
        flash_sprite(portage_frame_a, x + 6, walk_row, 200);
        flash_sprite(portage_frame_b, x + 12, walk_row, 200);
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
    narration_block(0, 200, {"They often met rapids, shallow water, log jams",
                             "and waterfalls. Then they had to carry their canoes",
                             "to a spot where they could launch them safely."});
    continue_prompt();
    animate_portage();
    continue_prompt();
}
