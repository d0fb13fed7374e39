// Portaging: two men carry an upturned canoe over their heads past rough water.
#include <cstdint>

#include "frame/drawing.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "scenes/first_expedition/first_expedition.h"

ImageBlock portage_frame_a;
ImageBlock portage_frame_b;
ImageBlock portage_frame_c;

namespace {

constexpr int walk_row = 186;

// A man seen from the side, walking right, drawn in outlines only. The
// shirt and its sleeves are one LIGHTBLUE contour: the back, both arms
// raised to the canoe's underside (row 203), the collar under the head, and
// the front down to row 227. `back_hand` and `front_hand` are the outer
// edges of the two hands. The head, bowed under the canoe, is a BROWN
// profile with its nose to the right.
void draw_carrier_top(int centre, int back_hand, int front_hand) {
    const int c = centre;
    setcolor(LIGHTBLUE);
    polyline({{c - 5, 227},
              {c - 5, 218},
              {c - 7, 215},
              {back_hand, 205},
              {back_hand, 203},
              {back_hand + 2, 203},
              {c - 4, 213},
              {c - 3, 214},
              {c + 3, 214},
              {c + 4, 213},
              {front_hand - 2, 203},
              {front_hand, 203},
              {front_hand, 205},
              {c + 6, 216},
              {c + 5, 219},
              {c + 5, 227},
              {c - 5, 227}});
    // The head fits between the arms without touching them.
    setcolor(BROWN);
    polyline({{c - 2, 205},
              {c + 2, 205},
              {c + 4, 207},
              {c + 4, 208},
              {c + 5, 209},
              {c + 4, 210},
              {c + 3, 211},
              {c + 2, 212},
              {c - 1, 212},
              {c - 3, 210},
              {c - 3, 207},
              {c - 2, 205}});
}

// The trousers as one GREEN contour, from the back of the waistband on row
// 228 down the back of the back leg, across its ankle, up its front to the
// crotch, down the front leg and up its front to the waist: two legs five
// pixels across with nothing filled between the lines.
void draw_trousers(std::initializer_list<Point> contour) {
    setcolor(GREEN);
    polyline(contour);
}

// A shoe, toe to the right, in LIGHTGRAY outline: a small rectangle on rows
// 264 to 267 for a foot on the ground, a smaller one tipped toe-down for a
// lifted foot.
void draw_shoe_on_ground(int left, int right) {
    setcolor(LIGHTGRAY);
    rectangle(left, 264, right, 267);
}

void draw_lifted_shoe(int left, int top) {
    setcolor(LIGHTGRAY);
    polyline({{left, top}, {left + 5, top}, {left + 7, top + 3}, {left + 1, top + 3}, {left, top}});
}

// The rapids, running right to left: a ragged bank with stones, white water
// breaking in ridges and over boulders. Drawn on the cleared screen from row
// 335 down and lifted by `rapids_lift` rows behind the carriers, above their
// rows, so the ground laid from row 269 stays whole.
constexpr int rapids_lift = 300;  // rows 335-479 become 35-179, above the carriers from row 186

void draw_rough_water() {
    setcolor(BLUE);
    setfillstyle(SOLID_FILL, BLUE);
    polyline({{0, 344},
              {40, 338},
              {95, 342},
              {150, 336},
              {210, 340},
              {270, 335},
              {330, 341},
              {390, 337},
              {450, 342},
              {510, 336},
              {570, 340},
              {639, 337},
              {639, 479},
              {0, 479},
              {0, 344}});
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
    constexpr Point boulders[] = {{70, 370},  {214, 392}, {380, 366}, {540, 388},
                                  {620, 362}, {140, 416}, {470, 414}, {300, 420}};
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
    polyline({{dx + 30, 216},
              {dx + 24, 210},
              {dx + 22, 206},
              {dx + 22, 198},
              {dx + 26, 192},
              {dx + 36, 186},
              {dx + 185, 186},
              {dx + 193, 191},
              {dx + 195, 195},
              {dx + 195, 200},
              {dx + 192, 206},
              {dx + 186, 215},
              {dx + 185, 209},
              {dx + 181, 204},
              {dx + 48, 204},
              {dx + 37, 207},
              {dx + 30, 216}});
    floodfill(dx + 37, 195, RED);
}

// Pose A: the back leg bent at the knee, its foot lifted; the front leg straight.
void draw_carrier_a(std::int16_t dx) {
    const int x = dx;
    draw_carrier_top(x + 74, x + 62, x + 87);
    draw_trousers({{x + 69, 228},
                   {x + 68, 243},
                   {x + 61, 253},
                   {x + 65, 253},
                   {x + 73, 245},
                   {x + 74, 237},
                   {x + 75, 245},
                   {x + 75, 263},
                   {x + 79, 263},
                   {x + 79, 228},
                   {x + 69, 228}});
    draw_lifted_shoe(x + 61, 254);
    draw_shoe_on_ground(x + 75, x + 84);
}

// Pose B: a full stride, both feet on the ground, the knees a little bent.
void draw_carrier_b(std::int16_t dx) {
    const int x = dx;
    draw_carrier_top(x + 78, x + 66, x + 91);
    draw_trousers({{x + 73, 228},
                   {x + 70, 246},
                   {x + 66, 263},
                   {x + 70, 263},
                   {x + 74, 246},
                   {x + 78, 237},
                   {x + 81, 246},
                   {x + 83, 263},
                   {x + 87, 263},
                   {x + 85, 246},
                   {x + 83, 228},
                   {x + 73, 228}});
    draw_shoe_on_ground(x + 64, x + 72);
    draw_shoe_on_ground(x + 83, x + 91);
}

// Pose C: the legs together and straight, the back foot just lifted.
void draw_carrier_c(std::int16_t dx) {
    const int x = dx;
    draw_carrier_top(x + 90, x + 77, x + 102);
    draw_trousers({{x + 85, 228},
                   {x + 84, 245},
                   {x + 81, 256},
                   {x + 85, 256},
                   {x + 88, 246},
                   {x + 88, 240},
                   {x + 89, 246},
                   {x + 89, 263},
                   {x + 93, 263},
                   {x + 95, 228},
                   {x + 85, 228}});
    draw_lifted_shoe(x + 81, 257);
    draw_shoe_on_ground(x + 89, x + 98);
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
    draw_rough_water();
    {
        // Up behind the trail; the ground then covers where it was drawn.
        const ImageBlock rapids = allocate_block(imagesize(0, 335, 639, 479));
        getimage(0, 335, 639, 479, rapids.get());
        setfillstyle(SOLID_FILL, BLACK);
        bar(0, 335, 639, 479);
        putimage(0, 335 - rapids_lift, rapids.get(), COPY_PUT);
    }
    setfillstyle(SOLID_FILL, BROWN);
    setcolor(BROWN);
    bar(0, 269, 639, 479);

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    place_text(5, 300, "%s", _("PORTAGING around rough water was sometimes necessary."));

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
    narration_block(
        0, 200,
        {_("They often met rapids, shallow water, log jams"), _("and waterfalls. Then they had to carry their canoes"),
         _("to a spot where they could launch them safely.")});
    continue_prompt();
    animate_portage();
    continue_prompt();
}
