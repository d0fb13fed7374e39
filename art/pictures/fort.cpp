// fort.bgi: a defender on the fort's wall at the left draws his bow at the attackers' breastwork across the clearing.
//
// The bent string and the arrow are exactly the lines the scene erases, and
// nothing else of them is drawn, so the shot leaves no trace of them. The
// arrow flies over the dark slope below the wall, plain black on the rows
// its erased strokes cover, so the streak it leaves is night, not a bar. The
// flames the scene puts with XOR fall on the attackers' dry breastwork and
// the dead spruce behind it, drawn only in colours that burn. The ground
// under the prompt's row is plain black, so erasing the prompt by drawing it
// again in BLACK leaves nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/pictures/pictures.h"
#include "picture/fort_bow.h"
#include "graphics/graphics.h"

namespace art {
namespace {

using namespace fort;

constexpr platform::Rect prompt_area{96, 404, 570, 431};
// Where the arrow flies and its erased strokes leave black: kept black.
constexpr platform::Rect flight_area{240, 308, 384, 324};
// Where the flames go: only colours whose flame colour is fire.
constexpr platform::Rect flame_area{316, 120, 516, 304};

bool inside(const platform::Rect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void draw_sky() {
    // Darkest at the zenith, a little lighter towards the horizon.
    dither(platform::Rect{0, 0, 639, 150}, sky, night,
           [](int, int y) { return std::clamp((150 - y) * 10 / 150, 0, 10); });
    fill_oval(590, 86, 20, 20, white);
    fill_oval(583, 80, 5, 4, pale_yellow);
    fill_oval(597, 93, 4, 3, pale_yellow);
    fill_oval(594, 76, 2, 2, pale_yellow);
    Scatter random(17);
    for (int i = 0; i < 90; ++i) {
        const int x = random.below(640), y = 44 + random.below(200);
        // None where the flames go: a star there would burn in a colour of its own.
        if (getpixel(x, y) == sky && !inside(flame_area, x, y)) putpixel(x, y, i % 3 ? pale_yellow : white);
    }
}

// The far forest on the horizon, black against the sky, and the dark slope
// below the wall with a few tufts of grass away from the arrow's flight.
void draw_land() {
    Scatter random(19);
    // A gap at the right, where the attackers stand against the sky.
    for (int x = 230; x < 520; x += 9 + random.below(9)) {
        const int top = 226 + random.below(36);
        fill_polygon({{x, top}, {x + 10, 290}, {x - 10, 290}}, night);
    }
    fill_polygon({{200, 286}, {520, 284}, {560, 279}, {600, 281}, {639, 277}, {639, 479}, {200, 479}}, night);
    for (int i = 0; i < 260; ++i) {
        const int x = 250 + random.below(390), y = 312 + random.below(168);
        const bool clear = !inside(prompt_area, x, y) && !inside(prompt_area, x, y - 8) && !inside(flight_area, x, y) &&
                           !inside(flight_area, x, y - 8);
        if (!clear) continue;
        // Fewer and darker towards the wall's foot.
        if (x < 420 && y < 400 && random.below(3) != 0) continue;
        setcolor(i % 4 ? grass : earth);
        line(x, y, x - 2, y - 5 - random.below(3));
        line(x + 1, y, x + 3, y - 4 - random.below(3));
    }
}

// A dry spruce: a dense dark cone against the sky, dead branches drooping
// across it, a grey-brown trunk. Under the flames the dark burns yellow,
// the branches orange and tan, the sky around it red.
void draw_dead_spruce(int x, int top, int foot, int half_width) {
    Scatter random(static_cast<std::uint32_t>(x));
    std::vector<Point> cone = {{x, top}};
    for (int y = top + 8; y <= foot; y += 8) {
        const int reach = 3 + (y - top) * half_width / (foot - top);
        cone.push_back({x + reach, y + 3});
        cone.push_back({x + reach * 2 / 3, y + 1});
    }
    const std::size_t right_side = cone.size();
    for (std::size_t i = right_side - 1; i >= 1; --i) cone.push_back({2 * x - cone[i].x, cone[i].y});
    fill_polygon(cone, night);
    for (int y = top + 6; y < foot - 4; y += 6) {
        const int reach = 2 + (y - top) * half_width / (foot - top);
        const int droop = 3 + random.below(4);
        thick_line(x, y, x - reach, y + droop, 2, (y / 6) % 2 ? log_dark : earth);
        thick_line(x, y + 2, x + reach - random.below(3), y + droop + 1, 2, (y / 6) % 2 ? earth : log_dark);
    }
    thick_line(x, top, x, foot, 3, log);
    setcolor(log_light);
    line(x - 1, top + 8, x - 1, foot);
}

// The attackers' breastwork across the clearing: logs piled on their sides,
// brush heaped on top, and the dead spruce that stand behind it.
void draw_breastwork() {
    draw_dead_spruce(382, 124, 284, 50);
    draw_dead_spruce(468, 146, 284, 42);
    Scatter random(29);
    // Brush on top, ragged against the forest.
    for (int x = 322; x <= 512; x += 5) {
        const int top = 250 + random.below(12);
        fill_polygon({{x - 6, 276}, {x + 1, top}, {x + 7, 276}}, x % 3 ? earth : log_dark);
        setcolor(stone);
        line(x + 1, top + 2, x - 1, top + 9);
    }
    // Three courses of logs, their cut ends towards the fort.
    for (int course = 0; course < 3; ++course) {
        const int y = 274 + course * 9;
        const int left = 326 - course * 4, right = 514 - course * 2;
        box(left, y, right, y + 7, log);
        setcolor(log_light);
        line(left, y + 1, right, y + 1);
        setcolor(log_dark);
        line(left, y + 7, right, y + 7);
        fill_oval(left, y + 3, 3, 3, earth);
        putpixel(left, y + 3, log_dark);
    }
}

// The attackers crouched behind the breastwork's far end: dark shapes
// against the sky, the moon catching their edges, one bow raised.
void draw_attackers() {
    struct Crouching {
        int x, y;
    };
    for (const Crouching man : {Crouching{530, 262}, {556, 268}, {598, 260}}) {
        fill_polygon({{man.x - 10, man.y + 28},
                      {man.x - 9, man.y + 14},
                      {man.x - 2, man.y + 9},
                      {man.x + 3, man.y + 9},
                      {man.x + 9, man.y + 14},
                      {man.x + 10, man.y + 28}},
                     night);
        fill_oval(man.x, man.y + 3, 5, 6, night);
        setcolor(stone);
        line(man.x + 3, man.y - 3, man.x + 5, man.y + 1);
        line(man.x + 4, man.y + 9, man.x + 9, man.y + 13);
        line(man.x + 9, man.y + 14, man.x + 10, man.y + 26);
    }
    // One bow raised above the logs.
    setcolor(log);
    for (int k = 0; k < 2; ++k) {
        line(574 + k, 238, 568 + k, 256);
        line(568 + k, 256, 572 + k, 276);
    }
    setcolor(stone);
    line(575, 238, 572, 276);
    // The logs in front of them.
    box(514, 286, 639, 302, log);
    setcolor(log_light);
    line(514, 287, 639, 287);
    setcolor(log_dark);
    line(514, 294, 639, 294);
}

// The fort: a log blockhouse with its flag behind, the palisade of the wall
// in front, pointed stakes whose lower part sinks into the night.
void draw_blockhouse() {
    box(14, 160, 150, 360, log);
    for (int y = 164; y < 360; y += 9) {
        setcolor(log_dark);
        line(14, y, 150, y);
        setcolor(log_light);
        line(14, y + 1, 150, y + 1);
    }
    fill_polygon({{2, 162}, {82, 112}, {162, 162}}, stone);
    setcolor(night);
    line(2, 162, 162, 162);
    box(60, 200, 84, 212, night);
    box(30, 250, 42, 256, night);
    box(110, 250, 122, 256, night);
    // The flag of the trading post, white, on its staff above the roof.
    setcolor(white);
    line(82, 112, 82, 66);
    fill_polygon({{83, 66}, {110, 70}, {106, 76}, {83, 81}}, white);
}

void draw_palisade() {
    // The earthwork the wall stands on, falling away into the dark outside.
    fill_polygon({{0, 392}, {252, 384}, {300, 404}, {0, 404}}, earth);
    dither(platform::Rect{0, 384, 300, 404}, earth, night,
           [](int x, int y) { return std::clamp((y - 384) / 2 + (x - 200) / 8, 0, 16); });
    Scatter random(23);
    for (int left = -8; left < 240; left += 16) {
        const int top = 348 + random.below(8);
        const int right = left + 14;
        fill_polygon({{left, top + 10}, {left + 7, top}, {right, top + 10}, {right, 400}, {left, 400}}, log);
        fill_polygon({{left + 8, top + 1}, {right, top + 10}, {right, 400}, {left + 11, 400}}, log_dark);
        setcolor(log_light);
        line(left + 2, top + 9, left + 2, 398);
        setcolor(night);
        line(left + 15, top + 10, left + 15, 400);
    }
    // The corner post, taller, and the beam that holds the stakes.
    fill_polygon({{236, 352}, {244, 340}, {252, 352}, {252, 400}, {236, 400}}, log);
    fill_polygon({{245, 341}, {252, 352}, {252, 400}, {247, 400}}, log_dark);
    box(0, 372, 251, 376, log_dark);
    setcolor(log_light);
    line(0, 372, 251, 372);
    // The night rising up the wall.
    for (const int colour : {int(log), int(log_light), int(log_dark), int(earth)}) {
        dither(platform::Rect{0, 384, 300, 403}, colour, night,
               [](int, int y) { return std::clamp((y - 382), 0, 16); });
    }
    box(0, 404, 300, 479, night);
}

// The bow: two limbs from the grip to the string's ends, the arc of a circle
// through (227,291), (240,318) and (227,345).
void draw_bow() {
    const double cx = 205.5, cy = 318.0, radius = 34.5;
    std::vector<Point> limb;
    for (int step = -50; step <= 50; ++step) {
        const double angle = step * 0.0176;
        limb.push_back({static_cast<int>(std::lround(cx + radius * std::cos(angle))),
                        static_cast<int>(std::lround(cy + radius * std::sin(angle)))});
    }
    limb.front() = {fort_bow::released_string.x1, fort_bow::released_string.y1};
    limb.back() = {fort_bow::released_string.x2, fort_bow::released_string.y2};
    for (std::size_t i = 0; i + 1 < limb.size(); ++i) {
        // Thicker towards the grip.
        const int width = std::abs(static_cast<int>(i) - 50) < 30 ? 3 : 2;
        setcolor(log);
        for (int k = 0; k < width; ++k) line(limb[i].x - k, limb[i].y, limb[i + 1].x - k, limb[i + 1].y);
    }
    setcolor(log_light);
    for (std::size_t i = 20; i + 21 < limb.size(); ++i) line(limb[i].x, limb[i].y, limb[i + 1].x, limb[i + 1].y);
    // The string's ends on the tips, where the released string will meet them.
    putpixel(227, 291, pale_yellow);
    putpixel(227, 345, pale_yellow);
}

// The defender on the wall-walk, seen from the side, facing the attackers:
// a trader in a hooded coat, a sash and a red cap, the wall up to his waist.
void draw_defender() {
    // Powder horn and bag on the back.
    fill_polygon({{168, 318}, {176, 314}, {180, 340}, {170, 344}}, log_dark);
    // The coat.
    fill_polygon({{176, 312}, {204, 312}, {210, 330}, {208, 362}, {172, 362}, {170, 332}}, earth);
    setcolor(log_dark);
    line(190, 314, 188, 362);
    box(171, 340, 208, 345, red);
    fill_polygon({{174, 345}, {180, 345}, {178, 362}, {172, 362}}, red);
    // Head: the face to the right, hair and a knitted cap falling back.
    fill_oval(198, 300, 7, 9, tan);
    fill_polygon({{204, 297}, {209, 302}, {204, 304}}, tan);
    fill_polygon({{190, 293}, {197, 290}, {193, 302}, {192, 312}, {187, 310}}, log_dark);
    fill_polygon({{189, 296}, {192, 287}, {202, 286}, {206, 292}, {191, 297}}, red);
    fill_polygon({{190, 289}, {180, 292}, {178, 300}, {188, 296}}, red);
    putpixel(202, 298, night);
    setcolor(log_dark);
    line(203, 305, 206, 305);
    // Bow arm, below the arrow, to the fist on the grip.
    fill_polygon({{200, 322}, {232, 322}, {232, 328}, {200, 332}}, earth);
    setcolor(log_dark);
    line(200, 331, 232, 328);
    fill_oval(237, 325, 4, 4, tan);
    // Drawing arm bent back, its hand at the nock.
    fill_polygon({{180, 316}, {196, 312}, {211, 314}, {211, 318}, {196, 322}, {182, 326}}, earth);
    setcolor(log_dark);
    line(182, 325, 196, 321);
    fill_oval(208, 316, 3, 3, tan);
}

void draw_string_and_arrow() {
    const auto draw = [](const fort_bow::Line& l, int colour) {
        setcolor(colour);
        line(l.x1, l.y1, l.x2, l.y2);
    };
    draw(fort_bow::bent_string_top, pale_yellow);
    draw(fort_bow::bent_string_bottom, pale_yellow);
    draw(fort_bow::arrow_shaft, tan);
    draw(fort_bow::arrow_head, yellow);
}

}  // namespace

picture_file::Image make_fort() {
    open_canvas(sky);
    draw_sky();
    draw_land();
    draw_breastwork();
    draw_attackers();
    draw_blockhouse();
    draw_defender();
    draw_palisade();
    draw_bow();
    draw_string_and_arrow();
    box(prompt_area.left, prompt_area.top, prompt_area.right, prompt_area.bottom, night);
    box(flight_area.left + 6, flight_area.top, flight_area.right, flight_area.bottom, night);
    return capture(platform::Rect{0, 0, 639, 479}, palette);
}

}  // namespace art
