// Rules every routine of the lesson keeps, one table driven by the routine table: each line fits
// the screen, and narration stands in its blocks. A new routine is covered when it is added.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "graphics/graphics.h"
#include "tests/support/scripted_backend.h"
#include "tests/support/text_events.h"

namespace {

using test_support::TextEvent;

constexpr const char* prompt = "Press any key to continue or ESC to exit.";

// Runs one routine on the lesson's own pictures; its status and its text events.
struct RoutineRun {
    int status = -1;
    std::vector<TextEvent> texts;
    std::size_t key_waits = 0;
};

RoutineRun run_routine(std::string_view name, std::string_view key_script) {
    platform::add_default_data_folders();
    // As a fresh program: a whole lesson run earlier in this process leaves the quiz past its last question.
    reset_lesson_state();
    test_support::ScriptedBackend backend(key_script);
    const test_support::InstalledBackend installed(backend);
    RoutineRun run;
    const Routine routine = find_routine(name);
    if (!routine) return run;
    run.status = run_single_routine(routine);
    run.texts = test_support::text_events(backend.find_events("text "));
    run.key_waits = backend.find_events("wait key").size();
    return run;
}

// Keys that take every routine to its end: any key at a key wait, "a" and ENTER (a zero) at a
// trade entry, an answer at a question, a "no" at the retake.
std::string keys_to_the_end() {
    std::string keys;
    for (int i = 0; i < 300; ++i) keys += "a\\n";
    return keys;
}

class EveryRoutine : public testing::TestWithParam<std::string_view> {};

// Every text is at most 68 characters and lies within x 0-639 in the font and size it was drawn in.
TEST_P(EveryRoutine, EveryLineFitsTheScreen) {
    const RoutineRun run = run_routine(GetParam(), keys_to_the_end());
    ASSERT_EQ(run.status, 0);
    ASSERT_FALSE(run.texts.empty());
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    for (const TextEvent& line : run.texts) {
        EXPECT_TRUE(test_support::fits_the_screen(line))
            << '"' << line.text << "\" at " << line.x << " in font " << line.font << " size " << line.size;
    }
    closegraph();
}

// The narration of a screen: blocks of WHITE SMALL_FONT lines, each from its own position, the
// lines of a block one line step (the font's height and 2) apart.
struct Block {
    int x, y, lines;
};

// Which other texts a narration screen may hold beside the prompt and typed-out letters.
enum class Others {
    none,           // every other text is a narration line
    other_sizes,    // texts of other sizes; every text of the narration's size is narration
    other_colours,  // texts of other sizes or colours
};

struct Narration {
    const char* keys;  // the key script the screen is run with
    int status;        // how the run ends
    int size;          // the narration's size
    std::vector<Block> blocks;
    Others others;
    int key_waits;  // -1: not counted
};

// Every routine of the routine table, by name: its narration, or none for the routines
// whose screens are not narration blocks.
const std::map<std::string_view, std::optional<Narration>>& narrations() {
    static const std::map<std::string_view, std::optional<Narration>> table = {
        {"title_screen", std::nullopt},
        {"show_explorer_intro", Narration{" ", 0, 7, {{0, 200, 3}}, Others::none, 1}},
        {"show_atlantic_crossing", std::nullopt},
        {"show_fort_frontenac", std::nullopt},
        {"show_griffon", std::nullopt},
        {"show_royal_grant",
         Narration{" ", 0, 7, {{0, 30, 5}, {0, 150, 1}, {0, 190, 1}, {0, 230, 1}, {0, 270, 1}}, Others::none, 1}},
        {"show_canoe_trip", Narration{"\\e", 1, 7, {{0, 220, 5}}, Others::other_colours, -1}},
        {"show_trading_intro", Narration{"\\e", 1, 7, {{0, 160, 2}, {0, 240, 6}}, Others::other_colours, -1}},
        {"show_portaging", std::nullopt},
        {"show_forts_built", Narration{" ", 0, 7, {{0, 220, 3}}, Others::none, 1}},
        {"show_fort_defence", std::nullopt},
        {"show_canoe_race", Narration{"\\e\\e", 1, 7, {{0, 230, 3}, {140, 320, 1}}, Others::other_colours, -1}},
        {"show_hunting", Narration{"  ", 0, 7, {{0, 100, 6}}, Others::other_sizes, 2}},
        {"show_river_mouth", std::nullopt},
        {"show_trading_return", Narration{"\\e", 1, 7, {{0, 240, 3}, {0, 360, 2}}, Others::other_colours, -1}},
        {"show_trip_success", Narration{" ", 0, 6, {{0, 160, 5}, {150, 300, 1}}, Others::none, 1}},
        {"show_return_voyage", std::nullopt},
        {"show_colony_voyage_intro", Narration{" ", 0, 6, {{0, 180, 5}}, Others::none, 1}},
        {"show_four_ships", std::nullopt},
        {"show_landing_map", std::nullopt},
        {"show_mutiny", Narration{" ", 0, 6, {{0, 200, 3}, {0, 290, 1}, {0, 340, 3}}, Others::other_sizes, 1}},
        {"show_death", Narration{" ", 0, 7, {{0, 100, 1}, {0, 160, 2}, {0, 220, 2}}, Others::other_sizes, 1}},
        {"ask_question", std::nullopt},
        {"offer_retry", std::nullopt},
    };
    return table;
}

// Only the routines with narration blocks run this test: one with none is not counted as passed.
class NarratedRoutine : public testing::TestWithParam<std::string_view> {};

std::vector<std::string_view> narrated_routines() {
    std::vector<std::string_view> names;
    for (const auto& [name, narration] : narrations())
        if (narration) names.push_back(name);
    return names;
}

TEST_P(NarratedRoutine, NarrationStandsInItsBlocks) {
    const Narration& narration = *narrations().at(GetParam());
    const RoutineRun run = run_routine(GetParam(), narration.keys);
    ASSERT_EQ(run.status, narration.status);

    std::vector<TextEvent> lines;
    for (const TextEvent& text : run.texts) {
        if (text.text == prompt || text.text.size() <= 1) continue;
        if (narration.others != Others::none && text.size != narration.size) continue;
        if (narration.others == Others::other_colours && (text.colour != WHITE || text.font != SMALL_FONT)) continue;
        lines.push_back(text);
    }
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    settextstyle(SMALL_FONT, HORIZ_DIR, narration.size);
    const int step = textheight("H") + 2;
    closegraph();
    std::size_t next = 0;
    for (const Block& block : narration.blocks) {
        for (int i = 0; i < block.lines; ++i, ++next) {
            ASSERT_LT(next, lines.size());
            EXPECT_EQ(lines[next].x, block.x) << lines[next].text;
            EXPECT_EQ(lines[next].y, block.y + i * step) << lines[next].text;
            EXPECT_EQ(lines[next].colour, WHITE) << lines[next].text;
            EXPECT_EQ(lines[next].font, SMALL_FONT) << lines[next].text;
            EXPECT_EQ(lines[next].size, narration.size) << lines[next].text;
        }
    }
    EXPECT_EQ(next, lines.size());
    if (narration.key_waits >= 0) {
        EXPECT_EQ(run.key_waits, static_cast<std::size_t>(narration.key_waits));
    }
}

// The table names no routine the lesson does not have.
TEST(NarrationTable, NamesOnlyRoutinesOfTheLesson) {
    for (const auto& [name, narration] : narrations()) EXPECT_NE(find_routine(name), nullptr) << name;
}

// Every routine has its row, and those without narration blocks are named in the output.
TEST(NarrationTable, HasARowForEveryRoutine) {
    std::string without;
    for (const auto name : routine_names()) {
        const auto entry = narrations().find(name);
        EXPECT_NE(entry, narrations().end()) << name << ": add it to the narration table (or nullopt)";
        if (entry != narrations().end() && !entry->second) without += " " + std::string(name);
    }
    std::printf("routines with no narration blocks, not checked here:%s\n", without.c_str());
}

INSTANTIATE_TEST_SUITE_P(RoutineTable, EveryRoutine, testing::ValuesIn(routine_names()),
                         [](const auto& info) { return std::string(info.param); });
INSTANTIATE_TEST_SUITE_P(NarrationTable, NarratedRoutine, testing::ValuesIn(narrated_routines()),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
