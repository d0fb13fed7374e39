// fort.bgi: a defender on the fort's wall at the left draws his bow at the attackers behind their breastwork across the clearing.
//
// The bent string and the arrow are exactly the lines the scene erases, and
// nothing else of them is drawn, so the shot leaves no trace of them. The
// arrow flies over the dark slope below the wall, plain black on the rows
// its erased strokes cover, so the streak it leaves is night, not a bar; its
// tip stops against the cut ends of the breastwork's logs. The flames the
// scene puts with XOR fall on the brush of the breastwork and on the sky
// above the attackers, drawn only in colours that burn. The ground under the
// texts is one colour: night above the narration's rows and under the
// prompts, so erasing a prompt by drawing it again in BLACK leaves nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/pictures/pictures.h"
#include "picture/fort_attackers.h"
#include "picture/fort_bow.h"
#include "graphics/graphics.h"

namespace art {
namespace {

using namespace fort;

// The shoot prompt's row, wide enough for its longest wording (the French, to x 627).
constexpr platform::Rect prompt_area{96, 404, 639, 431};
// The narration's two lines at the top and the closing prompt at the foot: plain night.
constexpr int narration_bottom = 40;
constexpr int closing_prompt_top = 444;
// From here down the sky is one colour, so the flames show one colour over it.
constexpr int plain_sky_top = 130;
// Where the arrow flies and its erased strokes leave black: kept black, up to the logs.
constexpr platform::Rect flight_area{240, 308, fort_attackers::log_face - 1, 324};
// Where the flames go: only colours whose flame colour is fire.
constexpr platform::Rect flame_area{316, 120, 516, 304};

bool inside(const platform::Rect& r, int x, int y) {
    return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

void draw_sky() {
    // Darkest at the zenith, a little lighter towards the horizon.
    dither(platform::Rect{0, 0, 639, plain_sky_top - 1}, sky, night, [](int, int y) {
        return y <= narration_bottom ? 16
                                     : std::clamp((plain_sky_top - y) * 10 / (plain_sky_top - narration_bottom), 0, 10);
    });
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
// below the wall with a few tufts of grass away from the arrow's flight and
// the prompts.
void draw_land() {
    Scatter random(19);
    // None behind the breastwork and the attackers, who stand against the sky.
    for (int x = 230; x < 640; x += 9 + random.below(9)) {
        const int top = 226 + random.below(36);
        if (x + 10 >= flame_area.left && x - 10 <= 540) continue;
        fill_polygon({{x, top}, {x + 10, 290}, {x - 10, 290}}, night);
    }
    fill_polygon(
        {{200, 286}, {330, 288}, {376, 297}, {530, 297}, {560, 279}, {600, 281}, {639, 277}, {639, 479}, {200, 479}},
        night);
    for (int i = 0; i < 260; ++i) {
        const int x = 250 + random.below(390), y = 312 + random.below(168);
        const bool clear = !inside(prompt_area, x, y) && !inside(prompt_area, x, y - 8) && !inside(flight_area, x, y) &&
                           !inside(flight_area, x, y - 8) && y < closing_prompt_top - 3;
        if (!clear) continue;
        // Fewer and darker towards the wall's foot.
        if (x < 420 && y < 400 && random.below(3) != 0) continue;
        setcolor(i % 4 ? grass : earth);
        line(x, y, x - 2, y - 5 - random.below(3));
        line(x + 1, y, x + 3, y - 4 - random.below(3));
    }
}

bool by_an_attacker(int x, int y) {
    return std::any_of(std::begin(fort_attackers::figures), std::end(fort_attackers::figures),
                       [&](const fort_attackers::Box& b) {
                           return x >= b.left - 1 && x <= b.right + 1 && y >= b.top - 1 && y <= b.bottom + 1;
                       });
}

// Cut brush heaped up: dead leaves and twigs, dark against the sky, branches
// crossing the mass and sticking out of its edge.
void draw_brush(const std::vector<Point>& outline, std::uint32_t seed) {
    fill_polygon(outline, log_dark);
    int left = 639, top = 479, right = 0, bottom = 0;
    for (const Point& p : outline) {
        left = std::min(left, p.x);
        right = std::max(right, p.x);
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
    }
    Scatter random(seed);
    const int area = (right - left) * (bottom - top);
    for (int i = 0; i < area / 30; ++i) {
        const int x = left + random.below(right - left + 1), y = top + random.below(bottom - top + 1);
        if (getpixel(x, y) != log_dark) continue;
        const int dx = random.below(11) - 5, dy = random.below(7) - 3;
        if (getpixel(x + dx, y + dy) != log_dark) continue;
        setcolor(i % 3 == 0 ? night : i % 3 == 1 ? earth : (i % 7 == 0 ? stone : log_dark));
        line(x, y, x + dx, y + dy);
    }
    // Twigs out of the edge, but not along the foot nor into an attacker.
    for (std::size_t i = 1; i + 1 < outline.size(); ++i) {
        const Point p = outline[i];
        const int cx = (left + right) / 2;
        const int out_x = p.x + (p.x < cx ? -4 : 4), out_y = p.y - 3 - random.below(3);
        if (by_an_attacker(out_x, out_y)) continue;
        setcolor(i % 2 ? earth : log_dark);
        line(p.x + (p.x < cx ? 2 : -2), p.y + 2, out_x, out_y);
    }
}

// The attackers' breastwork across the clearing: four courses of logs whose
// cut ends face the fort, brush along their top, and brush heaped high at
// both ends, the near heap above the arrow's flight.
void draw_breastwork() {
    for (int course = 0; course < 4; ++course) {
        const int y = 300 + course * 9;
        const int left = fort_attackers::log_face + (course % 2) * 3, right = 528 - course * 2;
        box(left, y, right, y + 7, log);
        setcolor(log_light);
        line(left, y + 1, right, y + 1);
        setcolor(log_dark);
        line(left, y + 7, right, y + 7);
        fill_oval(left + 4, y + 3, 4, 3, earth);
        fill_oval(left + 4, y + 3, 1, 1, log_dark);
    }
    Scatter random(29);
    // Brush along the top, ragged against the sky in front of the attackers.
    for (int x = fort_attackers::log_face + 2; x <= 524; x += 5) {
        const int top = 289 + random.below(6);
        fill_polygon({{x - 6, 301}, {x + 1, top}, {x + 7, 301}}, x % 3 ? log_dark : earth);
        setcolor(night);
        line(x + 1, top + 3, x - 1, top + 8);
    }
    // The heap at the far end, beside the attackers.
    draw_brush({{449, 301},
                {450, 268},
                {453, 244},
                {458, 226},
                {466, 212},
                {476, 205},
                {487, 206},
                {497, 214},
                {506, 232},
                {514, 258},
                {521, 286},
                {528, 301}},
               31);
    // The heap at the near end, where the arrow strikes, thrust out towards
    // the fort above the arrow's flight.
    draw_brush({{fort_attackers::log_face + 2, 306},
                {334, 306},
                {324, 296},
                {323, 282},
                {327, 264},
                {334, 246},
                {342, 232},
                {351, 224},
                {360, 226},
                {368, 236},
                {375, 252},
                {379, 270},
                {381, 288},
                {fort_attackers::log_face + 2, 300}},
               37);
}

// The attackers behind the breastwork, copper-skinned, lit by the moon and
// the fire, against the night sky: their outlines in light colours only.
// A head on a body that goes down behind the breastwork, the shoulders
// `left` and `right` of `x`.
void draw_body(int x, int neck_y, int left, int right) {
    fill_polygon({{x - left, 301},
                  {x - left, neck_y + 5},
                  {x - left + 4, neck_y},
                  {x + right - 4, neck_y},
                  {x + right, neck_y + 5},
                  {x + right, 301}},
                 log);
    fill_oval(x, neck_y - 6, 4, 5, log);
}

void draw_attackers() {
    // Crouching, the shoulders just above the brush.
    const auto crouching = [](int x, int head_y) {
        draw_body(x, head_y + 9, 8, 8);
        setcolor(log_light);
        line(x - 7, head_y + 14, x - 4, head_y + 10);
        line(x - 3, head_y, x - 4, head_y + 4);
        // A scalp lock tied with a feather.
        thick_line(x + 1, head_y - 2, x + 3, head_y - 7, 2, log_light);
        setcolor(log_dark);
        line(x + 1, head_y + 3, x + 2, head_y + 3);
        // The arms folded down at the sides, a breechcloth's belt.
        line(x - 5, head_y + 13, x - 4, head_y + 24);
        line(x + 5, head_y + 13, x + 4, head_y + 24);
        line(x - 3, head_y + 26, x + 3, head_y + 26);
    };
    const fort_attackers::Box& left = fort_attackers::figures[0];
    crouching((left.left + left.right) / 2, 264);

    // Standing, drawing his bow at the fort: the bow arm out to the left.
    const int x = 416, head_y = 246;
    draw_body(x, head_y + 10, 6, 7);
    thick_line(x + 1, head_y - 1, x + 4, head_y - 6, 2, log_light);
    thick_line(x - 4, head_y + 14, 407, head_y + 14, 2, log);
    thick_line(x + 4, head_y + 14, x - 2, head_y + 15, 2, log_light);
    // The bow: a curve through the fist, its string back to the drawing hand.
    for (int k = 0; k < 2; ++k) {
        setcolor(k ? log_light : log);
        line(408 - k, head_y - 4, 405 - k, head_y + 6);
        line(405 - k, head_y + 6, 405 - k, head_y + 22);
        line(405 - k, head_y + 22, 408 - k, head_y + 32);
    }
    setcolor(log_light);
    line(408, head_y - 4, x - 2, head_y + 14);
    line(x - 2, head_y + 14, 408, head_y + 32);
    setcolor(log_dark);
    line(x - 5, head_y + 24, x + 6, head_y + 24);

    // Crouching, a club raised over his head.
    const fort_attackers::Box& right = fort_attackers::figures[2];
    const int club_x = (right.left + right.right) / 2 + 1;
    crouching(club_x, 268);
    thick_line(club_x + 6, 283, club_x + 7, 266, 2, log);
    thick_line(club_x + 7, 266, club_x + 6, 260, 2, log_light);
    fill_oval(club_x + 6, 261, 2, 2, log_light);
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
    draw_attackers();
    draw_breastwork();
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
