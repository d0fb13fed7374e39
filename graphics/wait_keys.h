// The keys each kind of wait takes, with the labels an on-screen bar shows for them: the one
// place the lesson's waits, the page's bar and the quiz learn which keys answer, say yes or go on.
#pragma once

#include <string>
#include <vector>

#include "platform/backend.h"

namespace graphics {

// One key a wait offers.
struct WaitKey {
    int code;           // the lesson's key code: 'a', '0', ENTER 13, BACKSPACE 8, ESC 27
    std::string label;  // in the lesson's language: "Continue", "a", "Yes" ("Oui" in French)
};

// The keys a wait of this kind offers, in the order a bar shows them: any, ENTER "Continue";
// answer, a to d; digits, 0 to 9, BACKSPACE "Erase" and ENTER "Enter"; yes-no, the yes letter
// "Yes" and n "No"; and last ESC "Exit" where it ends the lesson. A wait for any key takes
// every key, and the retake offer takes every other key as no.
std::vector<WaitKey> wait_keys(platform::Accepts accepts, bool escape_leaves);

// Whether a question takes `key`: an answer a to d, or ESC.
bool is_answer_key(int key);

// Whether the retake offer takes `key` as yes: Y or y, and the letter its question names
// for yes in the lesson's language (O or o in French, for "oui").
bool is_yes_key(int key);

}  // namespace graphics
