// The five narration screens of the first expedition; two end with a caption typed out letter by letter.
#include <cstdint>
#include <cstring>

#include "frame/text.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"


namespace {

// Exactly 26 characters and no terminator: the typing loop reads no further.
constexpr char unlucky_caption[26] = {'H', 'E', ' ', 'W', 'A', 'S', ' ', 'V', 'E', 'R', 'Y', ',', ' ',
                                      'V', 'E', 'R', 'Y', ' ', 'U', 'N', 'L', 'U', 'C', 'K', 'Y', '!'};
constexpr const char* not_well_caption = "BUT ALL DID NOT GO WELL FOR LA VOREL.......";

// Types `count` characters on a fixed grid: every character, spaces and the
// last one included, moves `step` pixels right and is followed by `pause_ms`.
void type_out(const char* caption, int count, std::int16_t row, std::int16_t step, int pause_ms) {
    for (int index = 0; index < count; ++index) {
        text_y = row;   // show_text stepped it down after the last character
        show_text(text_x, text_y, "%c", caption[index]);
        delay(pause_ms);
        text_x = static_cast<std::int16_t>(text_x + step);
    }
}

}  // namespace

void show_explorer_intro() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 200, {"He was an adventurer, explorer and fur trader,",
                             "a nobleman who came to the New World in 1670.",
                             "He was determined, persuasive, hard working and"});
    delay(3000);
    setcolor(LIGHTCYAN);
    text_x = 50;
    type_out(unlucky_caption, sizeof unlucky_caption, 280, 20, 100);
    continue_prompt();
}

void show_royal_grant() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 30, {"He had spent most of his fur-trading profits",
                            "on the ill-fated ship, so he went back to",
                            "France to talk with the King. The King gave",
                            "him a huge tract of land around Fort Frontenac,",
                            "a licence to trade furs, money, supplies and men."});
    narration_block(0, 150, {"In return he promised......"});
    // The three promises stand 40 pixels apart, not at the line step.
    place_text(0, 190, "1. to explore the Mississippi River to its mouth,");
    place_text(0, 230, "2. to build a series of trading forts along it, and");
    place_text(0, 270, "3. to claim the land around it for France.");
    continue_prompt();
}

void show_forts_built() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    narration_block(0, 220, {"He built many fur-trading forts along the",
                             "Mississippi River as he slowly canoed south",
                             "toward the Gulf of Mexico."});
    continue_prompt();
    // The caption keeps the small style the prompt left and is not waited on:
    // the next scene clears it.
    clearviewport();
    setcolor(LIGHTRED);
    text_x = 0;
    type_out(not_well_caption, static_cast<int>(std::strlen(not_well_caption)), 290, 15, 200);
}

void show_trip_success() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(0, 160, {"The trip had been very successful. He had a fortune",
                             "in furs and had built many forts along the Mississippi.",
                             "He had made friends with many Indian tribes and had",
                             "claimed a huge territory for France, from the Great",
                             "Lakes all the way down the river."});
    narration_block(150, 300, {"Now he went back to France."});
    continue_prompt();
}

void show_colony_voyage_intro() {
    clearviewport();
    setcolor(WHITE);
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    narration_block(0, 180, {"In France he met the King and persuaded him to send",
                             "ships and colonists to settle the land he had claimed.",
                             "His pleas succeeded. He sailed west with 4 ships",
                             "loaded with food, settlers and supplies to build",
                             "a French colony."});
    continue_prompt();
}
