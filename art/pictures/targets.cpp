// deer.bgi, deaddeer.bgi, vorel.bgi and deadvor.bgi: the shot's targets standing and fallen, cut from the woodland.
//
// A standing target is drawn on black, then set into the thicket with a black
// margin, so the BLACK fill from the shot's seed paints exactly the figure.
// Its one run on shot::run_row stands apart from the rest by black pixels;
// the shot clears it with a line after the fill.
#include <stdexcept>
#include <string>
#include <vector>

#include "art/pictures/pictures.h"
#include "graphics/graphics.h"

namespace art {
namespace {

using namespace woodland;
using platform::Rect;

// Draws `figure` on black inside `area`, sets it into the woodland with a
// margin of black and returns the area as a picture.
template <typename Figure>
picture_file::Image figure_in_woodland(Rect area, Figure figure) {
    draw_woodland();
    const std::vector<std::uint8_t> scenery = copy_area(area);
    box(area.left, area.top, area.right, area.bottom, black);
    figure();
    const Cutout cut = read_cutout(area);
    paste_area(area, scenery);
    paste_cutout(cut, 2);
    return capture(area, palette);
}

// Refuses a standing target the shot would not take whole: the 4-connected
// non-black area around the seed must be the figure without its run, and the
// run must lie outside it.
void check_target(const char* name, Rect area, const std::vector<std::uint8_t>& figure_mask) {
    const int width = area.right - area.left + 1;
    std::vector<std::uint8_t> reached(figure_mask.size(), 0);
    auto index = [&](int x, int y) { return (y - area.top) * width + (x - area.left); };
    auto open = [&](int x, int y) {
        if (x < area.left || x > area.right || y < area.top || y > area.bottom) return false;
        return !reached[index(x, y)] && getpixel(x, y) != black;
    };
    std::vector<Point> todo = {shot::seed};
    while (!todo.empty()) {
        const Point p = todo.back();
        todo.pop_back();
        if (!open(p.x, p.y)) continue;
        reached[index(p.x, p.y)] = 1;
        for (const Point q : {Point{p.x + 1, p.y}, Point{p.x - 1, p.y}, Point{p.x, p.y + 1}, Point{p.x, p.y - 1}}) {
            if (open(q.x, q.y)) todo.push_back(q);
            // Nor may the fill run out of the figure's rectangle into the woodland.
            const bool outside = q.x < area.left || q.x > area.right || q.y < area.top || q.y > area.bottom;
            if (outside && getpixel(q.x, q.y) != black && q.x >= 0 && q.y >= 0 && q.x < platform::screen_width &&
                q.y < platform::screen_height) {
                throw std::runtime_error(std::string(name) + ": the fill leaves the picture");
            }
        }
    }
    for (int y = area.top; y <= area.bottom; ++y) {
        for (int x = area.left; x <= area.right; ++x) {
            const bool in_run = y == shot::run_row && x >= shot::run_left && x <= shot::run_right;
            const bool in_figure = figure_mask[index(x, y)] != 0;
            if (reached[index(x, y)] != (in_figure && !in_run)) {
                throw std::runtime_error(std::string(name) + ": the fill does not match the figure at " +
                                         std::to_string(x) + "," + std::to_string(y));
            }
            if (in_run && !in_figure) {
                throw std::runtime_error(std::string(name) + ": the run is not drawn");
            }
        }
    }
}

template <typename Figure>
picture_file::Image standing_target(const char* name, Rect area, Figure figure) {
    picture_file::Image image = figure_in_woodland(area, figure);
    // The figure alone, to compare with what the fill reaches.
    box(area.left, area.top, area.right, area.bottom, black);
    figure();
    const Cutout alone = read_cutout(area);
    paste_area(area, image.pixels);
    check_target(name, area, alone.inside);
    return image;
}

// The brow tine of the deer's antler and the explorer's pointing finger: the run.
void draw_run(int colour) {
    setcolor(colour);
    line(shot::run_left, shot::run_row, shot::run_right, shot::run_row);
}

void draw_hooves(std::initializer_list<Point> hooves) {
    for (const Point h : hooves)
        fill_polygon({{h.x - 3, h.y}, {h.x + 3, h.y}, {h.x + 4, h.y + 5}, {h.x - 4, h.y + 5}}, dark_gray);
}

void draw_standing_deer() {
    // Legs first, the body over their tops.
    fill_polygon({{66, 294}, {75, 294}, {75, 328}, {77, 348}, {71, 348}, {68, 328}}, bark);
    fill_polygon({{114, 292}, {127, 294}, {125, 318}, {130, 346}, {124, 348}, {117, 320}}, bark);
    fill_polygon({{53, 292}, {64, 292}, {62, 328}, {61, 350}, {55, 350}, {55, 328}}, brown);
    fill_polygon({{124, 286}, {148, 286}, {141, 316}, {147, 350}, {141, 352}, {131, 318}}, brown);
    draw_hooves({{74, 348}, {127, 346}, {58, 350}, {144, 351}});
    fill_oval(98, 284, 46, 19, brown);
    fill_oval(62, 280, 17, 18, brown);
    fill_oval(134, 281, 15, 18, brown);
    // Shade along the back, light along the belly.
    dither(Rect{50, 262, 150, 274}, brown, bark, [](int, int y) { return (274 - y) / 2; });
    setcolor(tan);
    line(70, 299, 128, 300);
    line(76, 300, 120, 301);
    // Tail, white underneath, raised at the alarm.
    fill_oval(150, 274, 4, 7, white);
    fill_oval(148, 270, 3, 4, brown);
    // Neck and head, looking left.
    fill_polygon({{34, 258}, {46, 257}, {74, 270}, {70, 292}, {50, 284}, {30, 268}}, brown);
    fill_oval(42, 276, 3, 2, white);
    fill_oval(34, 262, 9, 7, brown);
    fill_polygon({{28, 258}, {13, 265}, {13, 271}, {30, 270}}, brown);
    fill_oval(14, 268, 2, 2, dark_gray);
    putpixel(31, 260, black);
    fill_polygon({{41, 258}, {52, 249}, {56, 251}, {45, 262}}, brown);
    setcolor(tan);
    line(44, 258, 52, 251);
    // Antlers: a beam from the crown, tines forward, all two pixels wide.
    thick_line(36, 256, 36, 238, 2, tan);
    thick_line(36, 238, 28, 226, 2, tan);
    thick_line(28, 226, 18, 222, 2, tan);
    thick_line(36, 244, 42, 232, 2, tan);
    thick_line(31, 231, 30, 220, 2, tan);
    thick_line(41, 256, 48, 240, 2, tan);
    thick_line(48, 240, 46, 226, 2, tan);
    thick_line(47, 234, 55, 228, 2, tan);
    draw_run(tan);
}

void draw_dead_deer() {
    // Fallen on its side and still: the legs limp and folded on the ground,
    // the head laid flat at the left with its eye shut, the antlers resting
    // on the ground behind it.
    fill_oval(122, 392, 64, 4, black);  // its shadow on the ground
    // The far legs, in shade, folded under the body.
    fill_polygon({{92, 376}, {102, 378}, {96, 388}, {80, 392}, {78, 388}, {90, 384}}, bark);
    fill_polygon({{150, 378}, {160, 376}, {168, 386}, {186, 390}, {184, 394}, {160, 390}}, bark);
    fill_oval(124, 368, 54, 20, brown);
    // Shade along the back, the pale belly towards the viewer.
    dither(Rect{70, 348, 178, 358}, brown, bark, [](int, int y) { return (358 - y) / 2; });
    fill_oval(122, 380, 40, 6, tan);
    fill_oval(176, 360, 5, 4, white);  // the tail
    // The near legs, limp: the forelegs bent back at the knee, the hind
    // legs trailing, hooves on the ground.
    fill_polygon({{86, 380}, {98, 382}, {88, 390}, {66, 394}, {64, 389}, {82, 386}}, brown);
    fill_polygon({{156, 382}, {168, 380}, {178, 390}, {204, 393}, {203, 397}, {172, 396}}, brown);
    for (const Point h : {Point{64, 392}, Point{80, 390}, Point{205, 395}, Point{186, 392}}) {
        fill_oval(h.x, h.y, 3, 2, dark_gray);
    }
    // The neck down to the head lying on the ground.
    fill_polygon({{78, 356}, {90, 362}, {84, 384}, {54, 392}, {44, 386}, {60, 372}}, brown);
    fill_oval(38, 389, 12, 6, brown);
    fill_polygon({{28, 386}, {12, 391}, {13, 396}, {30, 395}}, brown);
    fill_oval(13, 393, 2, 2, dark_gray);
    setcolor(black);
    line(34, 386, 39, 387);  // the eye, shut
    fill_oval(48, 382, 3, 2, white);
    // Antlers lying back along the ground.
    thick_line(44, 384, 60, 378, 2, tan);
    thick_line(60, 378, 76, 380, 2, tan);
    thick_line(52, 381, 56, 372, 2, tan);
    thick_line(66, 378, 70, 370, 2, tan);
    thick_line(46, 386, 62, 390, 2, tan);
    thick_line(62, 390, 76, 394, 2, tan);
}

void draw_standing_explorer() {
    // Boots with turned-down tops, below the coat.
    fill_polygon({{78, 330}, {93, 330}, {92, 424}, {70, 430}, {70, 424}, {80, 418}}, bark);
    fill_polygon({{99, 330}, {113, 330}, {114, 418}, {124, 424}, {124, 430}, {101, 424}}, bark);
    fill_polygon({{74, 342}, {96, 342}, {94, 356}, {76, 356}}, tan);
    fill_polygon({{97, 342}, {118, 342}, {117, 356}, {99, 356}}, tan);
    box(80, 330, 112, 340, blue);
    // Sword in its scabbard behind the left hip.
    thick_line(112, 282, 152, 344, 3, bark);
    // The long coat, trimmed in gold, with a blue sash.
    fill_polygon({{76, 214}, {114, 214}, {121, 240}, {118, 290}, {128, 332}, {64, 332}, {72, 290}, {70, 240}}, red);
    setcolor(gold);
    line(95, 222, 95, 330);
    line(64, 331, 128, 331);
    for (int y = 226; y < 326; y += 10) putpixel(92, y, gold);
    fill_polygon({{70, 266}, {120, 266}, {120, 274}, {70, 274}}, blue);
    fill_polygon({{74, 274}, {82, 274}, {80, 298}, {72, 296}}, blue);
    // Sword hilt and guard at the hip.
    thick_line(102, 270, 114, 282, 2, gold);
    thick_line(104, 283, 112, 275, 2, gold);
    // Lace collar, face to the left, long hair.
    fill_polygon({{98, 186}, {108, 188}, {114, 202}, {116, 220}, {104, 222}, {100, 204}}, brown);
    fill_oval(94, 197, 9, 11, tan);
    fill_polygon({{86, 193}, {81, 200}, {87, 201}}, tan);
    putpixel(88, 194, black);
    setcolor(brown);
    line(84, 203, 90, 203);
    line(88, 206, 90, 209);
    fill_polygon({{82, 208}, {106, 208}, {112, 216}, {96, 224}, {78, 216}}, white);
    // The plumed hat.
    fill_polygon({{83, 183}, {84, 168}, {106, 166}, {110, 183}}, dark_gray);
    fill_oval(96, 184, 25, 4, dark_gray);
    setcolor(gold);
    line(84, 179, 109, 179);
    fill_polygon({{104, 170}, {116, 163}, {127, 166}, {123, 172}, {110, 176}}, white);
    // The arm that hangs to the sword's hilt.
    fill_polygon({{110, 216}, {122, 226}, {116, 268}, {106, 268}}, red);
    fill_oval(110, 272, 5, 4, tan);
    // The arm pointing the way; its fingertip is the run.
    fill_polygon({{76, 216}, {86, 228}, {50, 256}, {45, 248}}, red);
    fill_polygon({{44, 246}, {50, 244}, {54, 254}, {48, 258}}, white);
    fill_oval(40, 252, 5, 4, tan);
    draw_run(tan);
}

void draw_dead_explorer() {
    // On his back, head at the left, one arm flung out, hat fallen beside him.
    fill_polygon({{168, 340}, {236, 338}, {240, 349}, {168, 352}}, bark);
    fill_polygon({{168, 356}, {232, 358}, {234, 369}, {168, 367}}, bark);
    box(168, 338, 178, 352, tan);
    box(168, 355, 178, 368, tan);
    box(156, 342, 167, 366, blue);
    fill_polygon({{56, 336}, {150, 334}, {162, 344}, {162, 366}, {150, 372}, {56, 368}}, red);
    setcolor(gold);
    line(58, 352, 160, 352);
    line(150, 335, 150, 371);
    fill_polygon({{116, 334}, {126, 334}, {126, 372}, {116, 372}}, blue);
    fill_polygon({{64, 338}, {76, 338}, {98, 314}, {90, 308}}, red);
    fill_polygon({{88, 306}, {96, 304}, {100, 312}, {94, 316}}, white);
    fill_oval(100, 303, 4, 4, tan);
    fill_polygon({{66, 368}, {118, 372}, {118, 378}, {66, 374}}, red);
    fill_oval(122, 377, 4, 3, tan);
    fill_polygon({{44, 338}, {58, 336}, {60, 368}, {46, 366}}, white);
    fill_polygon({{14, 342}, {28, 338}, {30, 368}, {12, 364}}, brown);
    fill_oval(34, 352, 11, 9, tan);
    fill_polygon({{34, 343}, {40, 338}, {44, 344}}, tan);
    setcolor(brown);
    line(30, 348, 34, 350);
    line(36, 356, 40, 357);
    thick_line(132, 384, 210, 388, 2, gray);
    thick_line(126, 378, 132, 388, 2, gold);
    fill_oval(26, 312, 17, 4, dark_gray);
    fill_polygon({{14, 310}, {16, 298}, {34, 296}, {36, 310}}, dark_gray);
    setcolor(gold);
    line(15, 306, 35, 306);
    fill_polygon({{32, 300}, {46, 292}, {54, 296}, {40, 304}}, white);
}

}  // namespace

picture_file::Image make_deer() { return standing_target("deer.bgi", Rect{0, 188, 207, 359}, draw_standing_deer); }

picture_file::Image make_dead_deer() { return figure_in_woodland(Rect{0, 300, 239, 399}, draw_dead_deer); }

picture_file::Image make_explorer() {
    return standing_target("vorel.bgi", Rect{0, 160, 199, 440}, draw_standing_explorer);
}

picture_file::Image make_dead_explorer() { return figure_in_woodland(Rect{0, 280, 263, 399}, draw_dead_explorer); }

}  // namespace art
