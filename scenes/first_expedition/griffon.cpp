// The Griffon: the ship sails across above the sea, vanishes, and its wreck sinks; then the wreck on the map.
#include <cmath>
#include <cstdint>
#include <utility>

#include "frame/drawing.h"
#include "frame/calm_ground.h"
#include "frame/picture.h"
#include "frame/restart_graphics.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "graphics/sound.h"
#include "scenes/first_expedition/first_expedition.h"
#include "picture/scene_texts.h"

ImageBlock griffon_sprite;
ImageBlock wreck_sprite;

namespace {

// A square sail on mast `mast` from row `top` to row `bottom`, narrower
// aloft, its leech bellied out to the right by the wind: outlined and filled
// solid WHITE from `seed_row` on the mast. Its yard lies just above it.
void square_sail(int mast, int top, int bottom, int top_half, int foot_half, int seed_row) {
    const int h = bottom - top;
    const int right_top = mast + top_half, right_foot = mast + foot_half;
    const int belly = 2 + h / 6;
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    polyline({{mast - top_half, top},
              {right_top, top},
              {right_top + belly * 2 / 3, top + h / 4},
              {(right_top + right_foot) / 2 + belly, top + h / 2},
              {right_foot + belly * 2 / 3, top + h * 3 / 4},
              {right_foot, bottom},
              {mast - foot_half + 1, bottom - 1},
              {mast - foot_half + 1, top + h / 2},
              {mast - top_half, top}});
    floodfill(mast, seed_row, WHITE);
    // The yard, a little wider than the sail's head, its arms trimmed.
    setcolor(BROWN);
    line(mast - top_half - 2, top - 1, right_top + 2, top - 1);
}

// The ship tipped over and sinking, bow first, within (518,252)-(594,332). It is
// drawn in WHITE and BROWN only, so that, put with XOR on the LIGHTBLUE sea,
// the hull and its rigging show BROWN and the torn sails WHITE: first the
// solid WHITE band of the hull with its stern castle, rudder, masts, stays
// and yards, then the BROWN sails filled solid over them.
void draw_wreck() {
    setfillstyle(SOLID_FILL, WHITE);
    setcolor(WHITE);
    polyline({{518, 254}, {518, 270}});
    polyline({{518, 254}, {583, 330}});
    polyline({{518, 270}, {569, 330}, {574, 328}, {594, 332}});
    floodfill(539, 286, WHITE);

    // The stern castle stands up off the deck, towards the masts.
    setcolor(WHITE);
    polyline({{518, 254}, {523, 252}, {535, 266}, {532, 270}});
    floodfill(525, 258, WHITE);
    // The rudder, up in the air.
    polyline({{518, 263}, {521, 252}, {524, 253}, {520, 268}});

    // Three masts standing out from the deck, snapped at their tops; their
    // loose stays trail back to the stern.
    struct Mast {
        Point foot, top;
    };
    constexpr Mast masts[] = {{{533, 272}, {547, 254}}, {{546, 287}, {579, 259}}, {{562, 307}, {588, 285}}};
    setcolor(WHITE);
    for (const Mast& m : masts) {
        line(m.foot.x, m.foot.y, m.top.x, m.top.y);
        line(m.foot.x + 1, m.foot.y, m.top.x + 1, m.top.y);
    }
    polyline({{547, 254}, {536, 257}, {524, 256}});
    polyline({{579, 259}, {566, 254}, {549, 253}});
    polyline({{588, 285}, {585, 272}, {581, 262}});
    polyline({{562, 307}, {572, 316}, {580, 326}});
    for (const Mast& m : masts) putpixel(m.top.x + 1, m.top.y - 1, WHITE);  // the splintered stumps

    // The sails still bent to their yards, square to the masts: five whole
    // enough to fill from their seeds, one torn to a shred. Each is set by
    // how far up its mast it runs and how far it reaches to either side.
    struct Sail {
        int mast;
        double from, to, stern_side, bow_side;
        Point seed;
    };
    constexpr Sail sails[] = {{0, 3, 15, 6, 7, {539, 268}},
                              {1, 5, 19, 9, 7, {551, 275}},
                              {1, 22, 29, 7, 6, {566, 268}},
                              {1, 31, 40, 6, 5, {569, 261}},
                              {2, 5, 23, 11, 8, {567, 293}}};
    // A point on a sail's mast, `along` from its foot and `across` it (towards the bow).
    auto on_mast = [&masts](const Sail& sail, double along, double across) {
        const Mast& m = masts[sail.mast];
        const double length = std::hypot(m.top.x - m.foot.x, m.top.y - m.foot.y);
        const double ux = (m.top.x - m.foot.x) / length, uy = (m.top.y - m.foot.y) / length;
        return Point{static_cast<int>(std::lround(m.foot.x + ux * along - uy * across)),
                     static_cast<int>(std::lround(m.foot.y + uy * along + ux * across))};
    };
    // The yards, just beyond each sail's head, go with the rest of the WHITE
    // rigging before the sails.
    for (const Sail& sail : sails) {
        const Point yard_stern = on_mast(sail, sail.to + 1, -sail.stern_side - 1);
        const Point yard_bow = on_mast(sail, sail.to + 1, sail.bow_side + 1);
        line(yard_stern.x, yard_stern.y, yard_bow.x, yard_bow.y);
    }
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, BROWN);
    for (const Sail& sail : sails) {
        const Point foot_stern = on_mast(sail, sail.from, -sail.stern_side);
        const Point foot_bow = on_mast(sail, sail.from, sail.bow_side);
        const Point head_stern = on_mast(sail, sail.to, -sail.stern_side + 1);
        const Point head_bow = on_mast(sail, sail.to, sail.bow_side - 1);
        const Point tear = on_mast(sail, (sail.from + sail.to) / 2 - 1, sail.bow_side - 2);
        polyline({foot_stern, foot_bow, tear, head_bow, head_stern, foot_stern});
        floodfill(sail.seed.x, sail.seed.y, BROWN);
    }
    setcolor(BROWN);
    polyline({{556, 259}, {561, 253}});                          // a splintered yard
    polyline({{574, 287}, {580, 282}, {589, 292}, {585, 295}});  // the shred
    polyline({{580, 294}, {583, 298}});
    // The bubbles of the air that leaves her, rising.
    for (const Point bubble : {Point{586, 256}, {592, 270}, {575, 253}}) circle(bubble.x, bubble.y, 2);
    for (const Point bubble : {Point{583, 263}, {591, 259}, {592, 289}, {567, 254}, {593, 300}}) {
        putpixel(bubble.x, bubble.y, BROWN);
        putpixel(bubble.x + 1, bubble.y, BROWN);
        putpixel(bubble.x, bubble.y - 1, BROWN);
        putpixel(bubble.x + 1, bubble.y - 1, BROWN);
    }
}

// The Griffon under sail, sailing right, within (191,90)-(311,165): the hull
// filled solid BROWN, the planked bulwark, stern castle and forecastle on it,
// a griffin at the bow and a bowsprit; three masts carrying seven WHITE sails
// filled solid, their stays and shrouds, and pennants.
void draw_griffon() {
    setcolor(BROWN);
    setfillstyle(SOLID_FILL, BROWN);
    line(192, 150, 306, 150);
    line(192, 150, 207, 165);
    line(207, 165, 292, 165);
    line(292, 165, 310, 146);
    floodfill(236, 157, BROWN);
    // Above the hull: the stern castle, the bulwark of the waist and the
    // forecastle, built of planks with black seams between them.
    bar(193, 143, 218, 149);
    bar(219, 147, 285, 149);
    bar(286, 145, 302, 149);
    setcolor(BLACK);
    line(193, 145, 218, 145);
    line(193, 148, 302, 148);
    line(286, 147, 302, 147);
    setcolor(BROWN);
    line(300, 146, 311, 139);  // the bowsprit
    line(300, 147, 311, 140);
    setcolor(YELLOW);
    line(193, 143, 218, 143);  // gilded rails on the castles
    line(286, 145, 302, 145);
    putpixel(192, 143, YELLOW);  // the stern lantern
    putpixel(192, 144, YELLOW);

    // Rigging, drawn first so that the sails cover it: stays from mast to
    // mast and to the bowsprit, shrouds from the mast tops down to the rails.
    setcolor(DARKGRAY);
    line(276, 118, 311, 139);
    line(245, 93, 276, 118);
    line(214, 121, 245, 110);
    line(245, 93, 214, 121);
    line(214, 121, 194, 142);
    line(276, 118, 296, 146);
    line(245, 127, 262, 149);
    line(245, 127, 230, 149);
    line(214, 136, 203, 142);
    line(276, 134, 286, 145);

    // The masts show only between and below the sails.
    setcolor(BROWN);
    line(214, 117, 214, 122);
    line(214, 136, 214, 137);
    line(214, 148, 214, 149);
    line(245, 91, 245, 94);
    line(245, 109, 245, 110);
    line(245, 126, 245, 127);
    line(245, 147, 245, 149);
    line(276, 114, 276, 119);
    line(276, 134, 276, 134);
    line(276, 147, 276, 149);

    square_sail(214, 123, 135, 7, 9, 130);
    square_sail(214, 138, 147, 9, 11, 143);
    square_sail(245, 95, 108, 7, 9, 102);
    square_sail(245, 111, 125, 10, 12, 118);
    square_sail(245, 128, 146, 12, 14, 137);
    square_sail(276, 120, 133, 8, 10, 127);
    square_sail(276, 135, 146, 10, 12, 140);

    // Pennants streaming ahead from the mast tops, and the ensign at the stern.
    setcolor(LIGHTRED);
    polyline({{246, 91}, {262, 93}, {246, 94}});
    line(246, 92, 258, 93);
    polyline({{277, 114}, {287, 116}, {277, 117}});
    polyline({{215, 117}, {223, 119}, {215, 120}});
    setcolor(BROWN);
    line(194, 142, 194, 130);
    setcolor(WHITE);
    setfillstyle(SOLID_FILL, WHITE);
    polyline({{195, 130}, {204, 131}, {204, 136}, {195, 137}, {195, 130}});
    floodfill(199, 133, WHITE);
    putpixel(199, 133, YELLOW);

    // The gilded griffin at the bow, on the forecastle under the bowsprit.
    setcolor(YELLOW);
    setfillstyle(SOLID_FILL, YELLOW);
    polyline({{303, 147}, {307, 143}, {309, 144}, {307, 147}, {305, 149}, {303, 147}});
    floodfill(305, 147, YELLOW);
}

}  // namespace

void show_griffon_voyage() {
    clearviewport();
    draw_wreck();
    wreck_sprite = allocate_block(imagesize(518, 252, 594, 332));
    getimage(518, 252, 594, 332, wreck_sprite.get());
    putimage(518, 252, wreck_sprite.get(), XOR_PUT);

    clearviewport();
    setfillstyle(SOLID_FILL, LIGHTBLUE);
    setcolor(LIGHTBLUE);
    rectangle(0, 167, 639, 479);
    floodfill(10, 176, LIGHTBLUE);

    draw_griffon();
    griffon_sprite = allocate_block(imagesize(191, 90, 311, 165));
    getimage(191, 90, 311, 165, griffon_sprite.get());
    putimage(191, 90, griffon_sprite.get(), XOR_PUT);

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    place_text(0, 5, "%s", _("He built the first ship to sail the Great Lakes."));

    // The ship's lowest row is 165 and the sea starts at 167: every put lands
    // on black and shows the ship's own colours. No copy is left at the end.
    for (std::int16_t x = 191; x <= 510; ++x) flash_sprite(griffon_sprite, x, 90, 20);
    griffon_sprite.reset();

    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(YELLOW);
    narration_block(0, 25, {_("It sank on its maiden voyage with a full"), _("cargo of valuable furs aboard.")});

    // Each step of the sinking lasts as long as its sound.
    const std::int16_t x = 510;
    std::int16_t y = 170;
    for (; y <= 350; y += 20) {
        putimage(x, y, wreck_sprite.get(), XOR_PUT);
        graphics::play_cue("blub.wav");
        putimage(x, y, wreck_sprite.get(), XOR_PUT);
    }
    putimage(x, y, wreck_sprite.get(), XOR_PUT);  // the wreck rests at (510,370)

    continue_prompt();
    wreck_sprite.reset();
}

void show_griffon_wreck_map() {
    clearviewport();
    picture_name = "gtlakes.bgi";
    picture_top = 0;
    ShowBGI();

    // A LIGHTCYAN disc in a black ring with a cross through its centre.
    setfillstyle(SOLID_FILL, LIGHTCYAN);
    setcolor(BLACK);
    circle(460, 399, 11);
    floodfill(460, 399, BLACK);
    line(449, 399, 471, 399);
    line(460, 389, 460, 410);

    settextstyle(SMALL_FONT, HORIZ_DIR, 5);
    setcolor(LIGHTCYAN);
    // The labels stand 10 px apart, less than the font's height: a black
    // keyline round each label's letters parts them from the tails of the
    // line above.
    for (const auto& label : scene_texts::griffon_wreck_labels) {
        lay_calm_ground(label.x, label.y, _(label.english), 1, BLACK);
        place_scene_text(label);
    }

    continue_prompt();
    restart_graphics();
}

void show_griffon() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(
        0, 0,
        {_("He built a ship, THE GRIFFON, on Lake Erie."), _("It sailed to Lake Michigan and was loaded with furs.")});
    // Time to read the two lines before the animation clears them.
    delay(3000);
    show_griffon_voyage();
    show_griffon_wreck_map();
}
