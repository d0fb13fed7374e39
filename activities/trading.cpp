// The trading game: six kinds of goods for beaver pelts, twice in the lesson, and the pelts owned.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <numbers>

#include "activities/activities.h"
#include "frame/text.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "graphics/graphics.h"
#include "graphics/words.h"

std::int16_t item_counts[6] = {20, 20, 20, 20, 20, 20};
std::int16_t pelt_total = 0;
std::int16_t trade_step = 0;
ImageBlock pelt_sprite;

namespace {

// With SMALL_FONT 6 each row's count lands at x 340, inside its count box (335-360).
constexpr const char* row_formats[6] = {
    N_("AXES              20              %d"), N_("MIRRORS           20              %d"),
    N_("KNIVES            20              %d"), N_("RIFLES            20              %d"),
    N_("WHISKEY           20              %d"), N_("BLANKETS          20              %d")};

constexpr const char* prompt_formats[6] = {
    N_("NO. of AXES you will trade.(0-%d)"),   N_("NO. of MIRRORS you will trade.(0-%d"),
    N_("NO. of KNIVES you will trade.(0-%d"),  N_("NO. of RIFLES you will trade.(0-%d"),
    N_("Amt.of WHISKEY you will trade.(0-%d"), N_("NO. of BLANKETS you will trade.(0-%d")};

// One typed word per item: 4 characters and the terminator.
constexpr int entry_chars = 4;
char entry_fields[6][entry_chars + 1];

// The entry is echoed from this console cell, pixel (472, 32), inside the prompt box.
constexpr int entry_column = 60;
constexpr int entry_row = 3;
// The range reminder after a refused entry stands right of the echoed field.
constexpr std::int16_t range_hint_x = 516;

void wipe_prompt_box() {
    setfillstyle(SOLID_FILL, BLACK);
    floodfill(2, 27, DARKGRAY);
}

void show_prompt(int item) { place_text(5, 30, _(prompt_formats[item]), item_counts[item]); }

// The number at the start of the word, sign allowed; a word that does not
// begin with one is worth 0. Four characters keep it within -999 to 9999.
std::int16_t entry_value(const char* field) { return static_cast<std::int16_t>(std::strtol(field, nullptr, 10)); }

// Reads item `item`'s entry until its value lies within 0 to the count left.
// A refused entry is wiped with the prompt box; the prompt comes back in its
// own colour, the range in YELLOW beside the field.
std::int16_t read_entry(int item) {
    for (;;) {
        gotoxy(entry_column, entry_row);
        graphics::next_wait_accepts(platform::Accepts::digits);
        read_word(entry_fields[item], entry_chars);
        const std::int16_t value = entry_value(entry_fields[item]);
        if (value >= 0 && value <= item_counts[item]) return value;
        const int prompt_colour = getcolor();
        wipe_prompt_box();
        show_prompt(item);
        setcolor(YELLOW);
        place_text(range_hint_x, 30, _("Type 0 to %d."), item_counts[item]);
        setcolor(prompt_colour);
    }
}

}  // namespace

void show_trading_intro() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 160,
                    {_("At first he spent much of his time trading with the"),
                     _("native peoples. Step into his shoes for a few minutes.")});
    narration_block(
        0, 240,
        {_("On the next screen you will see the goods that he"), _("traded for beaver pelts. The pelts were in great"),
         _("demand and fetched high prices in France and the"), _("rest of Europe."),
         _("You will decide how many of each item you will"), _("use to buy beaver pelts.")});
    continue_prompt();
    clearviewport();
    run_trade();
}

void show_trading_return() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 240,
                    {_("After claiming the land around the Mississippi River"),
                     _("for France and naming it LOUISIANA, he began the"), _("long journey back to Fort Frontenac.")});
    narration_block(
        0, 360, {_("On the way they traded with the native peoples,"), _("using the few trade goods they had left.")});
    continue_prompt();
    clearviewport();
    run_trade();
}

void draw_trade_table() {
    setcolor(DARKGRAY);
    rectangle(0, 25, 639, 50);
    setcolor(LIGHTCYAN);
    for (int i = 0; i < 6; ++i) rectangle(335, 102 + 25 * i, 360, 118 + 25 * i);
    // Only the box of the count entered last changes; the rest of the table
    // is drawn again over itself in the same colours.
    setfillstyle(SOLID_FILL, BLACK);
    if (trade_step >= 1 && trade_step <= 6) floodfill(337, 104 + 25 * (trade_step - 1), LIGHTCYAN);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(YELLOW);
    place_text(0, 70, "%s", _("TRADE ITEMS    ORIGINAL #    NO. ITEMS LEFT"));
    setcolor(WHITE);
    for (int i = 0; i < 6; ++i) {
        place_text(0, static_cast<std::int16_t>(100 + 25 * i), _(row_formats[i]), item_counts[i]);
    }
    setcolor(DARKGRAY);
    rectangle(160, 248, 450, 278);
    setcolor(WHITE);
    place_text(165, 250, _("NUMBER OF BEAVER PELTS = %d"), pelt_total);
}

void show_entry_hint() {
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    place_text(100, 0, "%s", _("TYPE A NUMBER. Then press ENTER key."));
}

void run_trade() {
    trade_step = 0;
    draw_trade_table();
    wipe_prompt_box();
    setcolor(LIGHTGREEN);
    show_entry_hint();
    for (int item = 0; item < 6; ++item) {
        show_prompt(item);
        const std::int16_t value = read_entry(item);
        trade_step = static_cast<std::int16_t>(item + 1);
        // One pelt for one item of any kind.
        item_counts[item] = static_cast<std::int16_t>(item_counts[item] - value);
        pelt_total = static_cast<std::int16_t>(pelt_total + value);
        setfillstyle(SOLID_FILL, BLACK);
        floodfill(162, 250, DARKGRAY);
        draw_trade_table();
        if (item < 5) {
            wipe_prompt_box();
            setcolor(WHITE);
        }
    }
    wipe_prompt_box();
    setcolor(BLACK);
    show_entry_hint();
    continue_prompt();
    show_pelt_result();
}

void make_pelt_sprite() {
    clearviewport();
    setfillstyle(SOLID_FILL, BROWN);
    setcolor(BROWN);
    // A pelt stretched to dry on a round willow hoop, as it was brought in to
    // trade, symmetric about x 18: the head at the top, the four short legs
    // spread towards the hoop, the broad flat tail hanging below it.
    constexpr int outline[][2] = {{18, 2},  {20, 2},  {21, 3},  {22, 5},  {21, 7},  {20, 8},  {22, 10}, {24, 10},
                                  {25, 12}, {23, 13}, {24, 16}, {24, 21}, {23, 24}, {25, 25}, {24, 27}, {22, 26},
                                  {21, 28}, {22, 30}, {22, 34}, {20, 35}, {16, 35}, {14, 34}, {14, 30}, {15, 28},
                                  {14, 26}, {12, 27}, {11, 25}, {13, 24}, {12, 21}, {12, 16}, {13, 13}, {11, 12},
                                  {12, 10}, {14, 10}, {16, 8},  {15, 7},  {14, 5},  {15, 3},  {16, 2},  {18, 2}};
    moveto(outline[0][0], outline[0][1]);
    for (const auto& point : outline) lineto(point[0], point[1]);
    floodfill(18, 16, BROWN);
    putpixel(17, 5, BLACK);
    putpixel(19, 5, BLACK);
    // The hoop, a ring of short strokes of radius 12 round (18,19), and the
    // thongs that lace the pelt's edge to it.
    constexpr int hoop_steps = 32;
    moveto(30, 19);
    for (int i = 1; i <= hoop_steps; ++i) {
        const double angle = 2 * std::numbers::pi * i / hoop_steps;
        lineto(static_cast<int>(std::lround(18 + 12 * std::cos(angle))),
               static_cast<int>(std::lround(19 + 12 * std::sin(angle))));
    }
    constexpr int thongs[][4] = {{24, 17, 29, 16}, {24, 20, 29, 22}, {12, 17, 7, 16},  {12, 20, 7, 22},
                                 {22, 10, 24, 8},  {14, 10, 12, 8},  {21, 28, 24, 30}, {15, 28, 12, 30},
                                 {25, 12, 27, 10}, {11, 12, 9, 10},  {25, 26, 27, 28}, {11, 26, 9, 28}};
    for (const auto& thong : thongs) {
        moveto(thong[0], thong[1]);
        lineto(thong[2], thong[3]);
    }
    // The tail's scales, cut into the brown.
    for (const int y : {31, 33}) {
        putpixel(16, y, BLACK);
        putpixel(18, y + 1, BLACK);
        putpixel(20, y, BLACK);
    }
    pelt_sprite = allocate_block(imagesize(4, 2, 30, 35));
    getimage(4, 2, 30, 35, pelt_sprite.get());
    putimage(4, 2, pelt_sprite.get(), XOR_PUT);
}

void show_pelt_result() {
    make_pelt_sprite();
    for (int k = 1; k <= pelt_total; ++k) {
        putimage(40 * ((k - 1) % 16), 40 * ((k - 1) / 16), pelt_sprite.get(), COPY_PUT);
    }
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    setcolor(YELLOW);
    // The English says PELTS for one pelt too; other languages agree with the number.
    place_text(180, 400, i18n::ngettext("YOU NOW OWN %d BEAVER PELTS.", "YOU NOW OWN %d BEAVER PELTS.", pelt_total),
               pelt_total);
    continue_prompt();
    pelt_sprite.reset();
}
