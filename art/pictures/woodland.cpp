// hunter.bgi: a woodland at dusk, a dark thicket on the left and a hunter kneeling on a rock at the right, aiming down-left.
//
// The captions of the hunt and the death are written in WHITE across rows
// 100 to 263 from the left edge almost to the right: there the picture is
// calm, dark ground, haze and rock, and neither the hunter nor any tree
// reaches into those rows short of the trunk at the right edge.
#include <algorithm>

#include "art/pictures/pictures.h"
#include "graphics/graphics.h"

namespace art {
namespace {

using namespace woodland;

// The thicket where the deer and the explorer stand: BLACK, so a figure
// blacked out by the shot leaves only shadow behind.
const std::vector<Point> thicket = {{0, 146},   {30, 138},  {70, 146},  {110, 140}, {150, 150}, {190, 166}, {214, 192},
                                    {226, 236}, {234, 296}, {240, 356}, {252, 420}, {266, 479}, {0, 479}};

void draw_sky_and_hills() {
    // Evening sky at the top fading into the haze that fills the clearing.
    dither(platform::Rect{0, 0, 639, 100}, haze, sky,
           [](int, int y) { return std::clamp((100 - y) * 16 / 64, 0, 16); });
    // Distant spruce on the far side of the clearing, in the gap between
    // the first and the second caption of the death.
    Scatter random(7);
    for (int x = 200; x < 660; x += 14 + random.below(9)) {
        const int top = 124 + random.below(14);
        fill_polygon({{x, top}, {x + 8, 158}, {x - 8, 158}}, teal);
    }
    box(180, 150, 639, 158, teal);
}

void draw_ground() {
    std::vector<Point> ground = {{0, 158}};
    for (int x = 0; x <= 640; x += 40) ground.push_back({x, 156 + (x * 7 % 23) / 8});
    ground.push_back({639, 479});
    ground.push_back({0, 479});
    fill_polygon(ground, olive);
    dither(platform::Rect{0, 300, 639, 479}, olive, leaf, [](int, int y) { return std::clamp((y - 330) / 12, 0, 8); });
    Scatter random(11);
    // Tufts below the captions' rows only.
    for (int i = 0; i < 200; ++i) {
        const int x = 240 + random.below(400), y = 272 + random.below(208);
        // Light tufts only above the foot of the screen, where the prompt is written.
        const int colour = y > 400 && y < 452 ? leaf_light : leaf;
        setcolor(colour);
        line(x, y, x - 2, y - 4 - random.below(4));
        line(x + 1, y, x + 2, y - 5 - random.below(4));
    }
}

void draw_tree(int left, int width, int base) {
    fill_polygon({{left, 0},
                  {left + width, 0},
                  {left + width + 2, base - 16},
                  {left + width + 10, base},
                  {left - 10, base},
                  {left - 2, base - 16}},
                 bark);
    setcolor(black);
    line(left, 0, left - 2, base - 16);
    setcolor(brown);
    line(left + width - 3, 0, left + width - 2, base - 20);
    for (int y = 30; y < base - 20; y += 37) {
        setcolor(black);
        line(left + 4, y, left + 7, y + 9);
    }
}

void draw_canopy() {
    Scatter random(3);
    for (int x = -20; x < 680; x += 26 + random.below(20)) {
        const int y = random.below(18);
        fill_oval(x, y, 22 + random.below(14), 16 + random.below(12), leaf);
        fill_oval(x - 6, y - 5, 10 + random.below(6), 7 + random.below(4), leaf_light);
    }
}

void draw_thicket() {
    fill_polygon(thicket, black);
    // Leaf clusters only well inside the thicket, never touching its rim.
    Scatter random(5);
    for (int i = 0; i < 260; ++i) {
        const int x = random.below(240), y = 150 + random.below(330);
        const int rx = 2 + random.below(4), ry = 1 + random.below(3);
        bool clear = true;
        for (int dy = -ry - 3; dy <= ry + 3 && clear; dy += 1) {
            for (int dx = -rx - 3; dx <= rx + 3 && clear; dx += 1) {
                clear = getpixel(x + dx, y + dy) == black || getpixel(x + dx, y + dy) == leaf;
            }
        }
        if (clear) fill_oval(x, y, rx, ry, i % 5 == 0 ? teal : leaf);
    }
    // Tips of the bush along its rim, against the haze.
    for (std::size_t i = 0; i + 1 < thicket.size() - 2; ++i) {
        const Point a = thicket[i], b = thicket[i + 1];
        for (int t = 0; t < 8; ++t) {
            const int x = a.x + (b.x - a.x) * t / 8, y = a.y + (b.y - a.y) * t / 8;
            fill_polygon({{x - 4, y + 4}, {x + 3, y - 6 - (t % 3) * 2}, {x + 6, y + 4}}, black);
        }
    }
    // Leaves catching the last light along the rim.
    for (std::size_t i = 0; i + 1 < thicket.size() - 2; ++i) {
        const Point a = thicket[i], b = thicket[i + 1];
        for (int t = 0; t < 6; ++t) {
            const int x = a.x + (b.x - a.x) * t / 6 - 4 + random.below(4);
            const int y = a.y + (b.y - a.y) * t / 6 + 5 + random.below(6);
            fill_oval(x, y, 3 + random.below(3), 2, t % 2 ? leaf : olive);
        }
    }
}

// A tall boulder the hunter kneels on: its lit rim along the top, and its
// cracks only where no caption runs (rows 122-158, 204-219, from 264).
void draw_rock() {
    fill_polygon(
        {{470, 330}, {476, 200}, {484, 150}, {498, 116}, {520, 100}, {556, 95}, {612, 96}, {639, 101}, {639, 330}},
        dark_gray);
    setcolor(gray);
    line(500, 116, 520, 101);
    line(520, 101, 556, 96);
    line(556, 96, 612, 97);
    setcolor(black);
    line(520, 126, 530, 150);
    line(600, 124, 606, 156);
    line(560, 206, 572, 218);
    line(540, 270, 556, 300);
    line(556, 300, 552, 320);
    line(600, 266, 612, 296);
}

void draw_hunter() {
    // Kneeling on the rock's top: the back knee down with the shin lying
    // behind, the front knee up under the arm that holds the barrel; leggings
    // gartered red, and moccasins.
    fill_polygon({{578, 78}, {596, 78}, {598, 92}, {590, 96}, {580, 90}}, bark);
    fill_polygon({{590, 90}, {620, 92}, {620, 96}, {590, 96}}, bark);
    fill_polygon({{614, 91}, {628, 92}, {630, 96}, {614, 96}}, brown);
    fill_polygon({{560, 78}, {560, 88}, {540, 86}, {534, 78}}, bark);
    fill_polygon({{534, 78}, {543, 78}, {543, 93}, {535, 93}}, bark);
    setcolor(black);
    line(544, 86, 558, 88);
    box(535, 83, 543, 84, red);
    box(584, 86, 592, 87, red);
    fill_polygon({{529, 93}, {546, 93}, {548, 98}, {527, 98}}, brown);
    // Hunting coat with a fringed hem and a sash.
    fill_polygon({{556, 44}, {584, 42}, {594, 60}, {596, 80}, {550, 80}, {550, 70}}, brown);
    setcolor(bark);
    line(566, 48, 563, 80);
    for (int x = 551; x < 596; x += 3) {
        setcolor(tan);
        line(x, 80, x, 83);
    }
    box(550, 68, 596, 74, red);
    fill_polygon({{586, 74}, {592, 74}, {598, 90}, {592, 90}}, red);
    // Head: face to the left, cheek down on the stock.
    fill_oval(577, 24, 7, 12, brown);
    fill_oval(567, 23, 11, 13, tan);
    fill_polygon({{557, 18}, {550, 27}, {558, 29}}, tan);
    putpixel(560, 19, black);
    putpixel(561, 19, black);
    setcolor(brown);
    line(555, 31, 562, 33);
    fill_polygon({{556, 33}, {566, 37}, {576, 32}, {570, 40}, {560, 40}}, brown);
    fill_polygon({{554, 14}, {558, 5}, {571, 1}, {582, 6}, {589, 18}, {600, 31}, {594, 35}, {580, 18}, {554, 16}}, red);
    // Front arm along the barrel, to the hand under it.
    fill_polygon({{556, 48}, {566, 56}, {530, 69}, {526, 62}}, brown);
    // The musket, muzzle at the shot's start, aimed down the bullet's path.
    thick_line(shot::muzzle.x, shot::muzzle.y, 552, 45, 3, gray);
    setcolor(dark_gray);
    line(shot::muzzle.x, shot::muzzle.y + 2, 552, 47);
    putpixel(shot::muzzle.x + 3, shot::muzzle.y - 1, gray);
    fill_polygon({{546, 45}, {566, 37}, {584, 30}, {590, 38}, {587, 46}, {566, 52}, {548, 55}}, bark);
    setcolor(brown);
    line(548, 46, 584, 31);
    line(584, 30, 588, 44);
    box(542, 47, 550, 51, gray);
    setcolor(black);
    line(544, 52, 547, 56);
    fill_oval(525, 62, 4, 3, tan);
    // Back arm, elbow out, hand at the trigger.
    fill_polygon({{582, 44}, {596, 56}, {592, 68}, {558, 58}, {554, 52}}, brown);
    setcolor(bark);
    line(592, 66, 560, 56);
    fill_oval(553, 55, 4, 3, tan);
}

}  // namespace

void draw_woodland() {
    open_canvas(haze);
    draw_sky_and_hills();
    draw_ground();
    draw_tree(614, 20, 300);
    draw_canopy();
    draw_rock();
    draw_thicket();
    draw_hunter();
}

picture_file::Image make_hunter() {
    draw_woodland();
    return capture(platform::Rect{0, 0, 639, 479}, palette);
}

}  // namespace art
