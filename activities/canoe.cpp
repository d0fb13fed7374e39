// The canoe journey and the canoe race: eight canoe frames moved with XOR puts over a river valley.
#include <algorithm>
#include <cstdint>
#include <initializer_list>

#include "activities/activities.h"
#include "frame/drawing.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"

std::array<ImageBlock, 8> canoe_frames;

namespace {

// The y of a polyline at x, on the segment that spans x.
template <std::size_t N>
int height_at(const Point (&points)[N], int x) {
    for (std::size_t i = 1; i < N; ++i) {
        const Point& a = points[i - 1];
        const Point& b = points[i];
        if ((x - a.x) * (x - b.x) <= 0 && a.x != b.x) return a.y + (b.y - a.y) * (x - a.x) / (b.x - a.x);
    }
    return points[N - 1].y;
}

// The ridge of the hills against the sky, rising to y 28.
constexpr Point hill_tops[] = {{0, 85},   {45, 72},  {95, 54},  {140, 44}, {185, 50}, {235, 64}, {285, 56}, {330, 40},
                               {375, 28}, {420, 34}, {470, 52}, {520, 66}, {565, 60}, {605, 50}, {639, 57}};
// The far shore of the river, between y 135 and 172.
constexpr Point far_shore[] = {{0, 169},   {45, 161},  {95, 151},  {140, 144}, {190, 149}, {240, 158}, {290, 166},
                               {340, 172}, {390, 162}, {440, 147}, {490, 135}, {540, 139}, {590, 154}, {639, 169}};
// The near shore, between y 296 and 320, drawn right to left.
constexpr Point near_shore[] = {{639, 317}, {600, 310}, {550, 301}, {500, 296}, {450, 302}, {400, 312}, {350, 320},
                                {300, 314}, {250, 305}, {200, 298}, {150, 300}, {100, 308}, {50, 314},  {0, 305}};

// The canoes' lanes on the river: upper (the learner's) and lower.
constexpr int upper_lane = 180;
constexpr int lower_lane = 230;
constexpr int finish_line_x = 7;  // the race ends across this column

constexpr int frame_width = 99;
constexpr int frame_height = 29;

struct FrameCapture {
    int colour;
    int pose;
    int left, top;
};

// Frames 1-4 are BROWN, 5-8 LIGHTRED, captured in the order 1, 5, 2, 6, 3, 7, 4, 8
// at spare places of the empty screen.
constexpr FrameCapture frame_captures[8] = {{BROWN, 1, 440, 205},    {BROWN, 2, 340, 205},    {BROWN, 3, 240, 205},
                                            {BROWN, 4, 140, 205},    {LIGHTRED, 1, 440, 165}, {LIGHTRED, 2, 340, 165},
                                            {LIGHTRED, 3, 240, 165}, {LIGHTRED, 4, 140, 165}};
constexpr int capture_order[8] = {0, 4, 1, 5, 2, 6, 3, 7};

const ImageBlock& brown_frame(int pose) { return canoe_frames[pose - 1]; }
const ImageBlock& red_frame(int pose) { return canoe_frames[pose + 3]; }

void build_canoe_frames() {
    clearviewport();
    for (const int index : capture_order) {
        const FrameCapture& capture = frame_captures[index];
        const auto left = static_cast<std::int16_t>(capture.left);
        const auto top = static_cast<std::int16_t>(capture.top);
        draw_canoe(left, top, capture.colour, capture.pose);
        draw_paddler(static_cast<std::int16_t>(left + 40), top, capture.pose);
        const int right = left + frame_width - 1;
        const int bottom = top + frame_height - 1;
        canoe_frames[index] = allocate_block(imagesize(left, top, right, bottom));
        getimage(left, top, right, bottom, canoe_frames[index].get());
        // XOR over the drawing itself leaves black: the next frame starts clean.
        putimage(left, top, canoe_frames[index].get(), XOR_PUT);
    }
}

// XOR_PUT on black shows a frame in its own colours; the same put again
// gives back the black water, so the river is never redrawn (flash_sprite).
void flash_pair(const ImageBlock& red, int red_x, const ImageBlock& brown, int brown_x, int ms) {
    putimage(red_x, lower_lane, red.get(), XOR_PUT);
    putimage(brown_x, upper_lane, brown.get(), XOR_PUT);
    delay(ms);
    putimage(red_x, lower_lane, red.get(), XOR_PUT);
    putimage(brown_x, upper_lane, brown.get(), XOR_PUT);
}

// One stroke is three poses of 200 ms, then the lifted paddle gliding 40
// pixels left in steps of 2, 20 ms each.
void play_journey() {
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(WHITE);
    place_text(5, 5, "%s", _("He began a long canoe journey to the mouth of the MISSISSIPPI R."));
    for (int x = 520; x >= 40; x -= 40) {
        for (const int pose : {1, 2, 3}) flash_sprite(red_frame(pose), x, lower_lane, 200);
        for (int d = 0; d <= 40; d += 2) flash_sprite(red_frame(4), x - d, lower_lane, 20);
    }
    putimage(0, lower_lane, red_frame(4).get(), XOR_PUT);
}

// The canoes stroke together; from x 320 on the LIGHTRED one is drawn 10
// pixels behind, so the learner's BROWN canoe always wins.
void play_race() {
    for (int x = 520; x >= 40; x -= 40) {
        const int red_x = x > 320 ? x : x + 10;
        for (const int pose : {1, 2, 3}) flash_pair(red_frame(pose), red_x, brown_frame(pose), x, 200);
        for (int d = 0; d <= 40; d += 2) flash_pair(red_frame(4), red_x - d, brown_frame(4), x - d, 20);
    }
    putimage(10, lower_lane, red_frame(4).get(), XOR_PUT);
    putimage(0, upper_lane, brown_frame(4).get(), XOR_PUT);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    setcolor(WHITE);
    place_text(200, 220, "%s", _("YOU WON!"));
}

// A closed outline in LIGHTGREEN, filled from `seed`.
template <std::size_t N>
void green_shape(const Point (&points)[N], Point seed) {
    setcolor(LIGHTGREEN);
    setfillstyle(SOLID_FILL, LIGHTGREEN);
    polyline(points);
    floodfill(seed.x, seed.y, LIGHTGREEN);
}

// The far bank: four rows of small trees following the shore up the slope,
// the highest row first so that lower, nearer trees stand in front.
void plant_far_bank() {
    for (int row = 3; row >= 0; --row) {
        const int stagger = row % 2 == 0 ? 0 : 18;
        for (int x = 10 + stagger; x <= 630; x += 36) {
            const int foot = height_at(far_shore, x) - 5 - 19 * row;
            // Keep every tree on the slope, below the ridge.
            if (foot - height_at(hill_tops, x) < 14) continue;
            const auto tx = static_cast<std::int16_t>(x);
            const auto ty = static_cast<std::int16_t>(foot);
            switch ((x / 36 + row) % 5) {
            case 0: draw_sapling(tx, ty); break;
            case 1: draw_small_fir(tx, ty); break;
            case 2: draw_leafy_tree(tx, ty, 1); break;
            case 3: draw_small_fir(tx, ty); break;
            default: draw_fir_tree(tx, ty); break;
            }
        }
    }
}

// The near bank: three rows of twelve large trees, every third one a fir.
// The front row stands clear of the continue prompt at the foot of the
// screen: its trees' feet at least 4 rows above the prompt's letters.
void plant_near_bank() {
    constexpr int row_depths[3] = {62, 108, 150};
    constexpr int lowest_foot = 454;
    for (int row = 0; row < 3; ++row) {
        for (int tree = 0; tree < 12; ++tree) {
            const int x = 22 + 53 * tree + (row == 1 ? 26 : 0) - (row == 2 ? 12 : 0);
            const auto tx = static_cast<std::int16_t>(x);
            const auto ty =
                static_cast<std::int16_t>(std::min(lowest_foot, height_at(near_shore, x) + row_depths[row]));
            if ((tree + row) % 3 == 1) {
                draw_fir_tree(tx, ty);
            } else {
                draw_leafy_tree(tx, ty, 2);
            }
        }
    }
}

}  // namespace

void draw_canoe(std::int16_t left, std::int16_t top, int colour, int pose) {
    const int x = left;
    const int y = top;
    setcolor(colour);
    setfillstyle(SOLID_FILL, colour);
    line(x + 10, y + 28, x + 90, y + 28);
    line(x + 17, y + 21, x + 85, y + 21);
    // The upturned bow and stern: an outer and an inner arc at each end.
    arc(x + 10, y + 20, 90, 271, 8);
    arc(x + 17, y + 13, 180, 270, 8);
    arc(x + 90, y + 20, 270, 90, 8);
    arc(x + 83, y + 13, 270, 360, 8);
    floodfill(x + 60, y + 25, colour);
    draw_paddler(left, top, pose);
}

void draw_paddler(std::int16_t left, std::int16_t top, int pose) {
    const int x = left;
    const int y = top;
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    circle(x + 30, y + 3, 3);
    floodfill(x + 30, y + 3, WHITE);
    putpixel(x + 26, y + 3, WHITE);      // nose: the paddlers face left, downstream
    putpixel(x + 29, y + 2, LIGHTBLUE);  // eye
    line(x + 29, y + 7, x + 29, y + 8);
    line(x + 31, y + 7, x + 31, y + 8);
    putpixel(x + 30, y + 7, GREEN);
    putpixel(x + 30, y + 8, GREEN);
    rectangle(x + 27, y + 9, x + 33, y + 20);
    setfillstyle(SOLID_FILL, GREEN);
    floodfill(x + 30, y + 15, WHITE);
    // Arms from the shoulders through the elbows to the hands beside the
    // shaft, one WHITE line each with black between them: the far arm to the
    // grip, the near arm down the shaft. The paddle goes on top, whole, and
    // its blade shows when it is out of the water.
    struct Stroke {
        Point far_arm[3], near_arm[3];
        Point shaft[2];
    };
    constexpr Stroke strokes[4] = {
        {{{27, 10}, {26, 8}, {25, 8}}, {{27, 12}, {22, 13}, {18, 14}}, {{24, 9}, {10, 20}}},
        {{{27, 10}, {25, 8}, {24, 8}}, {{27, 12}, {26, 15}, {24, 16}}, {{23, 8}, {23, 28}}},
        {{{27, 10}, {24, 10}, {21, 12}}, {{28, 12}, {25, 15}, {28, 18}}, {{20, 13}, {41, 28}}},
        {{{33, 10}, {35, 13}, {34, 17}}, {{31, 11}, {37, 14}, {40, 18}}, {{23, 17}, {45, 20}}}};
    if (pose < 1 || pose > 4) return;
    const Stroke& stroke = strokes[pose - 1];
    setcolor(WHITE);
    for (const auto* arm : {stroke.far_arm, stroke.near_arm}) {
        polyline({{x + arm[0].x, y + arm[0].y}, {x + arm[1].x, y + arm[1].y}, {x + arm[2].x, y + arm[2].y}});
    }
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, YELLOW);
    const Point grip = stroke.shaft[0], foot = stroke.shaft[1];
    line(x + grip.x, y + grip.y, x + foot.x, y + foot.y);
    if (pose == 1) {
        polyline({{x + 10, y + 20},
                  {x + 8, y + 20},
                  {x + 6, y + 22},
                  {x + 6, y + 24},
                  {x + 8, y + 24},
                  {x + 10, y + 22},
                  {x + 10, y + 20}});
        floodfill(x + 8, y + 21, YELLOW);
        floodfill(x + 8, y + 23, YELLOW);
    }
    if (pose == 4) {
        polyline({{x + 45, y + 20},
                  {x + 47, y + 18},
                  {x + 52, y + 18},
                  {x + 53, y + 20},
                  {x + 52, y + 22},
                  {x + 47, y + 22},
                  {x + 45, y + 20}});
        floodfill(x + 49, y + 20, YELLOW);
    }
}

void draw_sapling(std::int16_t x, std::int16_t y) {
    const Point crown[] = {{x, y - 12}, {x + 4, y - 4}, {x - 4, y - 4}, {x, y - 12}};
    green_shape(crown, {x, y - 7});
    setcolor(BLACK);
    line(x, y - 3, x, y);
}

void draw_small_fir(std::int16_t x, std::int16_t y) {
    const Point crown[] = {{x, y - 20},    {x + 4, y - 14}, {x + 2, y - 14}, {x + 6, y - 9},
                           {x + 3, y - 9}, {x + 7, y - 4},  {x - 7, y - 4},  {x - 3, y - 9},
                           {x - 6, y - 9}, {x - 2, y - 14}, {x - 4, y - 14}, {x, y - 20}};
    green_shape(crown, {x, y - 7});
    setcolor(BLACK);
    line(x, y - 3, x, y);
}

void draw_fir_tree(std::int16_t x, std::int16_t y) {
    const Point crown[] = {{x, y - 34},     {x + 5, y - 26},  {x + 2, y - 26},  {x + 8, y - 18},
                           {x + 4, y - 18}, {x + 11, y - 10}, {x + 6, y - 10},  {x + 14, y - 5},
                           {x - 14, y - 5}, {x - 6, y - 10},  {x - 11, y - 10}, {x - 4, y - 18},
                           {x - 8, y - 18}, {x - 2, y - 26},  {x - 5, y - 26},  {x, y - 34}};
    green_shape(crown, {x, y - 12});
    setcolor(BLACK);
    setfillstyle(SOLID_FILL, BLACK);
    rectangle(x - 1, y - 4, x + 1, y);
}

void draw_leafy_tree(std::int16_t x, std::int16_t y, int scale) {
    const int s = scale;
    const int centre = y - 14 * s;
    setcolor(GREEN);
    setfillstyle(SOLID_FILL, GREEN);
    fillellipse(x, centre, 5 * s, 10 * s);
    setcolor(BLACK);
    line(x, y, x, centre - 5 * s);
    line(x, centre + 3 * s, x - 3 * s, centre - 2 * s);
    line(x, centre, x + 3 * s, centre - 4 * s);
}

void draw_river_scene() {
    setcolor(BLUE);
    polyline(far_shore);
    line(639, 169, 639, 317);
    polyline(near_shore);
    line(0, 305, 0, 169);
    // The river runs off both sides of the screen.
    setcolor(BLACK);
    line(0, 170, 0, 304);
    line(639, 170, 639, 316);
    setcolor(BLUE);
    polyline(hill_tops);
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    floodfill(5, 5, BLUE);
    setfillstyle(SOLID_FILL, BROWN);
    setcolor(BROWN);
    floodfill(400, 120, BLUE);
    floodfill(100, 350, BLUE);
    plant_far_bank();
    plant_near_bank();
}

// The race's finish: a dotted white line across the black river at x 7 and 8,
// left out of the two lanes so every put still falls on black; the BROWN
// canoe's bow ends past it (x 2), the LIGHTRED one's short of it (x 12).
void draw_finish_line() {
    for (int y = 160; y <= 320; y += 2) {
        const bool in_lane = (y >= upper_lane && y <= upper_lane + 28) || (y >= lower_lane && y <= lower_lane + 28);
        for (const int x : {finish_line_x, finish_line_x + 1})
            if (!in_lane && getpixel(x, y) == BLACK) putpixel(x, y, WHITE);
    }
}

void free_canoe_frames() {
    for (ImageBlock& frame : canoe_frames) frame.reset();
}

void canoe_run(std::int16_t mode) {
    build_canoe_frames();
    clearviewport();
    draw_river_scene();
    if (mode == canoe_mode::race) {
        draw_finish_line();
        play_race();
    } else {
        play_journey();
    }
    free_canoe_frames();
}

void canoe_journey() {
    clearviewport();
    canoe_run(canoe_mode::journey);
    continue_prompt();
}

void show_canoe_trip() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 220,
                    {_("Trading was an important part of his everyday life."),
                     _("He and his men became expert canoeists and hunters."),
                     _("They lived off the land as they canoed along the"),
                     _("\"father of waters\", as the native peoples called"), _("the Mississippi River.")});
    continue_prompt();
    canoe_journey();
}

void show_canoe_race() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 230,
                    {_("Life on the river was not all work. The men"), _("sometimes held canoe races, and the winners"),
                     _("were given extra food rations.")});
    narration_block(140, 320, {_("YOU ARE IN THE UPPER BROWN CANOE.")});
    setcolor(YELLOW);
    narration_block(160, 360, {_("PRESS A KEY TO START THE RACE.")});
    // Any key starts the race; ESC too, as it is not a way out here.
    getch();
    canoe_run(canoe_mode::race);
    continue_prompt();
}
