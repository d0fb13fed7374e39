// fort.bgi: a palisade fort under a night sky on the right, a kneeling archer with a drawn bow on the left.
//
// The bent string and the arrow are exactly the lines the scene erases, and
// nothing else of them is drawn, so the shot leaves no trace of them. The
// ground under the prompt's row is plain black, so erasing the prompt by
// drawing it again in BLACK leaves nothing.
#include <algorithm>
#include <cmath>
#include <vector>

#include "art/pictures/pictures.h"
#include "platform/graphics.h"

namespace art {
namespace {

using namespace fort;

constexpr platform::Rect prompt_area{96, 404, 570, 431};

bool in_prompt_area(int x, int y) {
    return x >= prompt_area.left && x <= prompt_area.right && y >= prompt_area.top &&
           y <= prompt_area.bottom;
}

void draw_sky() {
    // Darkest at the zenith, a little lighter towards the horizon.
    dither(platform::Rect{0, 0, 639, 140}, sky, night,
           [](int, int y) { return std::clamp((140 - y) * 10 / 140, 0, 10); });
    fill_oval(96, 100, 22, 22, white);
    fill_oval(88, 94, 5, 4, pale_yellow);
    fill_oval(104, 108, 4, 3, pale_yellow);
    fill_oval(100, 90, 2, 2, pale_yellow);
    Scatter random(17);
    for (int i = 0; i < 90; ++i) {
        const int x = random.below(640), y = 44 + random.below(220);
        // None where the flames go: a star there would burn in a colour of its own.
        const bool behind_flames = x >= 316 && x <= 516 && y >= 120;
        if (getpixel(x, y) == sky && !behind_flames) putpixel(x, y, i % 3 ? pale_yellow : white);
    }
}

void draw_land() {
    // Forest on the horizon, black against the sky, and the dark ground.
    Scatter random(19);
    for (int x = -10; x < 660; x += 10 + random.below(9)) {
        const int top = 236 + random.below(40);
        fill_polygon({{x, top}, {x + 11, 300}, {x - 11, 300}}, night);
    }
    fill_polygon({{0, 290}, {260, 298}, {330, 326}, {639, 330}, {639, 479}, {0, 479}}, night);
    for (int i = 0; i < 220; ++i) {
        const int x = random.below(640), y = 336 + random.below(144);
        if (in_prompt_area(x, y) || in_prompt_area(x, y - 8) || (x < 260 && y < 404)) continue;
        setcolor(i % 4 ? grass : earth);
        line(x, y, x - 2, y - 5 - random.below(3));
        line(x + 1, y, x + 3, y - 4 - random.below(3));
    }
}

void draw_blockhouse() {
    box(520, 96, 604, 330, log);
    for (int y = 100; y < 330; y += 9) {
        setcolor(log_dark);
        line(520, y, 604, y);
        setcolor(log_light);
        line(520, y + 1, 604, y + 1);
    }
    fill_polygon({{510, 98}, {562, 62}, {614, 98}}, stone);
    setcolor(night);
    line(510, 98, 614, 98);
    box(552, 130, 572, 140, night);
    // The flag of the trading post.
    setcolor(white);
    line(562, 62, 562, 42);
    fill_polygon({{563, 42}, {586, 45}, {582, 51}, {563, 55}}, white);
}

void draw_palisade() {
    Scatter random(23);
    for (int left = 320; left < 516; left += 13) {
        const int top = 134 + random.below(12);
        const int right = left + 11;
        fill_polygon({{left, top + 10}, {left + 6, top}, {right, top + 10}, {right, 330}, {left, 330}},
                     log);
        fill_polygon({{left, top + 10}, {left + 6, top}, {left + 3, 330}, {left, 330}}, log_light);
        fill_polygon({{left + 6, top}, {right, top + 10}, {right, 330}, {left + 9, 330}}, log_dark);
        setcolor(night);
        line(left + 12, top + 10, left + 12, 330);
    }
    // Cross beams that hold the stakes together.
    for (const int y : {172, 286}) {
        box(320, y, 515, y + 4, log_dark);
        setcolor(log_light);
        line(320, y, 515, y);
    }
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
    limb.front() = released_string.from;
    limb.back() = released_string.to;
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
    box(236, 310, 240, 328, log_dark);
}

void draw_archer() {
    // Kneeling, facing the fort: back leg on the ground, front knee up.
    fill_polygon({{180, 366}, {200, 366}, {190, 398}, {176, 398}}, earth);
    fill_polygon({{176, 392}, {190, 392}, {152, 400}, {148, 394}}, earth);
    fill_polygon({{186, 362}, {204, 362}, {230, 368}, {228, 378}, {196, 380}}, earth);
    fill_polygon({{220, 370}, {232, 372}, {230, 398}, {220, 398}}, earth);
    fill_polygon({{216, 396}, {236, 396}, {238, 402}, {214, 402}}, log);
    fill_polygon({{142, 394}, {154, 394}, {154, 402}, {140, 402}}, log);
    // Quiver on the back, feathered arrows in it.
    fill_polygon({{164, 316}, {172, 312}, {186, 350}, {178, 354}}, log_dark);
    for (int k = 0; k < 3; ++k) {
        setcolor(white);
        line(163 + 3 * k, 312 - k, 160 + 3 * k, 302 - k);
        line(164 + 3 * k, 312 - k, 161 + 3 * k, 302 - k);
    }
    // Fringed tunic.
    fill_polygon({{182, 318}, {206, 318}, {210, 340}, {206, 370}, {178, 370}, {176, 340}}, log);
    for (int x = 178; x < 207; x += 3) {
        setcolor(log_light);
        line(x, 370, x, 374);
    }
    setcolor(log_light);
    line(182, 318, 206, 318);
    // Head with a headband and a feather, cheek at the string.
    fill_oval(198, 306, 7, 9, tan);
    fill_polygon({{204, 302}, {209, 307}, {204, 309}}, tan);
    fill_polygon({{190, 298}, {199, 296}, {194, 306}, {193, 322}, {187, 318}}, night);
    box(191, 299, 205, 300, scarlet);
    fill_polygon({{189, 299}, {184, 279}, {188, 278}, {192, 298}}, white);
    putpixel(202, 303, night);
    // Bow arm, below the arrow, to the fist on the grip.
    fill_polygon({{200, 322}, {232, 322}, {232, 328}, {200, 332}}, log);
    fill_oval(237, 326, 5, 4, tan);
    // Drawing arm bent back, its hand at the nock.
    fill_polygon({{186, 320}, {196, 318}, {212, 316}, {212, 324}, {196, 328}, {186, 330}}, log);
    fill_oval(208, 320, 4, 4, tan);
}

void draw_string_and_arrow() {
    for (const Segment s : {bent_string_top, bent_string_bottom}) {
        setcolor(pale_yellow);
        line(s.from.x, s.from.y, s.to.x, s.to.y);
    }
    setcolor(tan);
    line(arrow_shaft.from.x, arrow_shaft.from.y, arrow_shaft.to.x, arrow_shaft.to.y);
    setcolor(yellow);
    line(arrow_head.from.x, arrow_head.from.y, arrow_head.to.x, arrow_head.to.y);
}

}  // namespace

picture_file::Image make_fort() {
    open_canvas(sky);
    draw_sky();
    draw_land();
    draw_blockhouse();
    draw_palisade();
    draw_archer();
    draw_bow();
    draw_string_and_arrow();
    box(prompt_area.left, prompt_area.top, prompt_area.right, prompt_area.bottom, night);
    return capture(platform::Rect{0, 0, 639, 479}, palette);
}

}  // namespace art
