// The explorer introduced: three lines of narration, then a caption typed out letter by letter.
#include "frame/text.h"
#include "platform/console.h"
#include "platform/graphics.h"
#include "scenes/first_expedition/first_expedition.h"
#include "scenes/first_expedition/typed_caption.h"

namespace {

// Exactly 26 characters and no terminator: the typing loop reads no further.
constexpr char unlucky_caption[26] = {'H', 'E', ' ', 'W', 'A', 'S', ' ', 'V', 'E', 'R', 'Y', ',', ' ',
                                      'V', 'E', 'R', 'Y', ' ', 'U', 'N', 'L', 'U', 'C', 'K', 'Y', '!'};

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
