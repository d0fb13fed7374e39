// Test harness for the second expedition's scenes: the first expedition's scene harness plus
// fixture pictures of the hunter, the targets, the fallen figures and the fort, and XOR helpers.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tests/support/scene_harness.h"

namespace second_expedition_test {

using first_expedition_test::Sprite;
using first_expedition_test::TextEvent;

// Where the fixture targets stand on the screen, whatever row their picture is placed at:
// a black ring around a field of fixture colours that holds (95,285), and a short island at
// row 251, columns 27 to 32, closed off by black from everything else.
inline constexpr platform::Rect target_ring{60, 268, 130, 298};
inline constexpr platform::Rect island_ring{26, 250, 33, 252};
// The fallen pictures are 60 rows of LIGHTGREEN.
inline constexpr int fallen_rows = 60;
inline constexpr int fallen_colour = 10;  // LIGHTGREEN

// Adds to the first expedition's fixtures: "hunter.bgi" and "fort.bgi" (full-screen fixture
// fields), "deer.bgi" and "vorel.bgi" (the target rings, for rows 188 and 160),
// "deaddeer.bgi" and "deadvor.bgi" (plain fallen pictures).
class ExpeditionTest : public first_expedition_test::SceneTest {
protected:
    void SetUp() override;
    // Milliseconds from the first event in the log to the first event equal to `event`; -1 if none.
    std::int64_t ms_into_run(std::string_view event) const;
};

using test_support::differences;
using test_support::xor_put;

// The delays and cues of a log, in order, with runs of equal delays joined:
// {"delay 50", 33}, {"cue thunder.wav", 1}, ...
using Pacing = std::pair<std::string, int>;
std::vector<Pacing> pacing(const std::vector<std::string>& events);

using test_support::fits_the_screen;

}  // namespace second_expedition_test
