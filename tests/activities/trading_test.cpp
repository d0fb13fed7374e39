// The trading game: counts and pelts over two trades, refused and odd entries, prompt colours,
// the count box wipe, the echo in the prompt box and the result grid.
#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "activities/activities.h"
#include "lesson/lesson.h"
#include "graphics/graphics.h"
#include "tests/activities/activity_harness.h"

namespace activities_test {
namespace {

using Counts = std::array<std::int16_t, 6>;

// Six entries typed one per line, in the key script's notation.
std::string typed(const std::vector<std::string>& words) {
    std::string script;
    for (const std::string& word : words) script += word + "\\n";
    return script;
}

const std::vector<std::string> six_zeros = {"0", "0", "0", "0", "0", "0"};
const std::vector<std::string> six_twenties = {"20", "20", "20", "20", "20", "20"};

// The narration's key, the entries, the table's key and the result's key.
std::string trade_script(const std::string& entries) { return " " + entries + "  "; }

Counts counts_now() {
    Counts counts{};
    std::copy(std::begin(item_counts), std::end(item_counts), counts.begin());
    return counts;
}

std::vector<TextEvent> texts_at(const Session& watched, int x, int y) {
    std::vector<TextEvent> found;
    for (const TextEvent& text : texts(watched)) {
        if (text.x == x && text.y == y) found.push_back(text);
    }
    return found;
}

// The result grid: how many places, from the first, hold the pelt; fails the
// test when a later place is not empty or a pelt is not the first one's copy.
int pelts_in_grid(const platform::Screen& screen) {
    const Sprite first = capture(screen, {0, 0, 26, 33});
    int pelts = 0;
    for (int k = 0; k < 128; ++k) {
        const int left = 40 * (k % 16);
        const int top = 40 * (k / 16);
        const Sprite place = capture(screen, {left, top, std::min(left + 39, 639), top + 39});
        const bool empty = std::all_of(place.pixels.begin(), place.pixels.end(), [](auto c) { return c == BLACK; });
        if (empty) continue;
        EXPECT_EQ(k, pelts) << "a pelt after an empty place";
        EXPECT_EQ(mismatches_on_black(screen, {left, top, std::min(left + 39, 639), top + 39}, {{&first, left, top}}),
                  0)
            << "place " << k;
        ++pelts;
    }
    return pelts;
}

struct TradeCase {
    const char* name;
    std::vector<std::string> first, second;
    Counts counts_after_first, counts_after_second;
    int pelts_after_first, pelts_after_second;
    // The AXES prompt and row of the second trade.
    const char* second_axes_prompt;
    const char* second_axes_row;
};

void PrintTo(const TradeCase& c, std::ostream* out) { *out << c.name; }

class TwoTradesTest : public ActivityTest, public ::testing::WithParamInterface<TradeCase> {};

// The lesson's two trades, with the counts the first leaves carried into the second.
TEST_P(TwoTradesTest, CountsPeltsPromptsAndResultGrid) {
    const TradeCase& c = GetParam();
    Session watched(trade_script(typed(c.first)) + trade_script(typed(c.second)));
    std::optional<platform::Screen> result_screen;
    int key_waits = 0;
    watched.on_event = [&](std::string_view event, const platform::Screen& screen) {
        // The result's prompt is the third key wait of each trade.
        if (event == "wait key" && ++key_waits % 3 == 0) result_screen = screen;
    };

    ASSERT_EQ(run_single_routine(show_trading_intro), 0);
    EXPECT_EQ(counts_now(), c.counts_after_first);
    EXPECT_EQ(pelt_total, c.pelts_after_first);
    ASSERT_TRUE(result_screen);
    EXPECT_EQ(pelts_in_grid(*result_screen), c.pelts_after_first);

    ASSERT_EQ(run_single_routine(show_trading_return), 0);
    EXPECT_EQ(counts_now(), c.counts_after_second);
    EXPECT_EQ(pelt_total, c.pelts_after_second);
    EXPECT_EQ(pelts_in_grid(*result_screen), c.pelts_after_second);

    const auto prompts = texts_at(watched, 5, 30);
    ASSERT_EQ(prompts.size(), 12u);
    EXPECT_EQ(prompts[6].text, c.second_axes_prompt);
    const auto axes_rows = texts_at(watched, 0, 100);
    ASSERT_EQ(axes_rows.size(), 14u);  // seven drawings of the table in each trade
    EXPECT_EQ(axes_rows[7].text, c.second_axes_row);

    const auto results = texts_at(watched, 180, 400);
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].text, "YOU NOW OWN " + std::to_string(c.pelts_after_first) + " BEAVER PELTS.");
    EXPECT_EQ(results[1].text, "YOU NOW OWN " + std::to_string(c.pelts_after_second) + " BEAVER PELTS.");
    EXPECT_EQ(results[1].colour, YELLOW);
    EXPECT_EQ(results[1].size, 6);
    EXPECT_FALSE(pelt_sprite);
}

INSTANTIATE_TEST_SUITE_P(Trades, TwoTradesTest,
                         ::testing::Values(TradeCase{"nothing_traded",
                                                     six_zeros,
                                                     six_zeros,
                                                     {20, 20, 20, 20, 20, 20},
                                                     {20, 20, 20, 20, 20, 20},
                                                     0,
                                                     0,
                                                     "NO. of AXES you will trade.(0-20)",
                                                     "AXES              20              20"},
                                           TradeCase{"five_axes_first",
                                                     {"5", "0", "0", "0", "0", "0"},
                                                     six_zeros,
                                                     {15, 20, 20, 20, 20, 20},
                                                     {15, 20, 20, 20, 20, 20},
                                                     5,
                                                     5,
                                                     "NO. of AXES you will trade.(0-15)",
                                                     "AXES              20              15"},
                                           TradeCase{"everything_first",
                                                     six_twenties,
                                                     six_zeros,
                                                     {0, 0, 0, 0, 0, 0},
                                                     {0, 0, 0, 0, 0, 0},
                                                     120,
                                                     120,
                                                     "NO. of AXES you will trade.(0-0)",
                                                     "AXES              20              0"},
                                           TradeCase{"both_trades_add_up",
                                                     {"3", "12abc", "abc", "+4", "20", "0"},
                                                     {"17", "8", "1", "16", "0", "20"},
                                                     {17, 8, 20, 16, 0, 20},
                                                     {0, 0, 19, 0, 0, 0},
                                                     39,
                                                     101,
                                                     "NO. of AXES you will trade.(0-17)",
                                                     "AXES              20              17"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ActivityTest, EveryTradeAfterAllIsTradedOffersNothing) {
    Session watched(trade_script(typed(six_twenties)) + trade_script(typed(six_zeros)));
    ASSERT_EQ(run_single_routine(show_trading_intro), 0);
    ASSERT_EQ(run_single_routine(show_trading_return), 0);
    const auto prompts = texts_at(watched, 5, 30);
    ASSERT_EQ(prompts.size(), 12u);
    for (std::size_t i = 6; i < 12; ++i) EXPECT_NE(prompts[i].text.find("(0-0"), std::string::npos) << prompts[i].text;
    EXPECT_EQ(pelt_total, 120);
}

// The first prompt of a trade shares the hint's LIGHTGREEN; the hint goes in BLACK at the end.
TEST_F(ActivityTest, FirstPromptOfEachTradeIsLightGreenTheOthersWhite) {
    Session watched(trade_script(typed(six_zeros)) + trade_script(typed(six_zeros)));
    ASSERT_EQ(run_single_routine(show_trading_intro), 0);
    ASSERT_EQ(run_single_routine(show_trading_return), 0);
    const auto prompts = texts_at(watched, 5, 30);
    ASSERT_EQ(prompts.size(), 12u);
    for (std::size_t i = 0; i < prompts.size(); ++i) {
        EXPECT_EQ(prompts[i].colour, i % 6 == 0 ? LIGHTGREEN : WHITE) << prompts[i].text;
        EXPECT_EQ(prompts[i].font, SMALL_FONT);
        EXPECT_EQ(prompts[i].size, 6);
    }
    const auto hints = texts_at(watched, 100, 0);
    ASSERT_EQ(hints.size(), 4u);
    for (std::size_t i = 0; i < hints.size(); ++i) {
        EXPECT_EQ(hints[i].text, "TYPE A NUMBER. Then press ENTER key.");
        EXPECT_EQ(hints[i].colour, i % 2 == 0 ? LIGHTGREEN : BLACK);
    }
}

struct EntryCase {
    const char* name;
    const char* keys;  // typed for AXES, in the key script's notation
    const char* first_line;
    int value;
    int refusals;
};

void PrintTo(const EntryCase& c, std::ostream* out) { *out << c.name; }

class AxesEntryTest : public ActivityTest, public ::testing::WithParamInterface<EntryCase> {};

// What one typed entry counts for; a refused one is wiped and asked for again
// with the range beside the field. The other five items get 0.
TEST_P(AxesEntryTest, CountsWhatTheLearnerMeant) {
    const EntryCase& c = GetParam();
    Session watched(trade_script(c.keys + typed({"0", "0", "0", "0", "0"})));
    int fields_not_empty = 0;
    watched.on_event = [&](std::string_view event, const platform::Screen& screen) {
        // Every read starts on an empty field.
        if (event == "wait line") fields_not_empty += !box_not_of(screen, BLACK, {472, 32, 503, 47}).empty();
    };
    ASSERT_EQ(run_single_routine(show_trading_intro), 0);

    EXPECT_EQ(item_counts[0], 20 - c.value);
    EXPECT_EQ(pelt_total, c.value);
    EXPECT_EQ(counts_now(), (Counts{static_cast<std::int16_t>(20 - c.value), 20, 20, 20, 20, 20}));
    const auto lines = watched.find_events("line ");
    ASSERT_EQ(lines.size(), 6u + c.refusals);
    EXPECT_EQ(lines[0], std::string("line \"") + c.first_line + "\"");
    EXPECT_EQ(fields_not_empty, 0);

    const auto hints = texts_at(watched, 516, 30);
    ASSERT_EQ(hints.size(), static_cast<std::size_t>(c.refusals));
    for (const TextEvent& hint : hints) {
        EXPECT_EQ(hint.text, "Type 0 to 20.");
        EXPECT_EQ(hint.colour, YELLOW);
    }
    // The same prompt, in its own colour, for every try.
    const auto prompts = texts_at(watched, 5, 30);
    ASSERT_EQ(prompts.size(), 6u + c.refusals);
    for (int i = 0; i <= c.refusals; ++i) {
        EXPECT_EQ(prompts[i].text, "NO. of AXES you will trade.(0-20)");
        EXPECT_EQ(prompts[i].colour, LIGHTGREEN);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Entries, AxesEntryTest,
    ::testing::Values(EntryCase{"a_number", "7\\n", "7", 7, 0}, EntryCase{"the_whole_count", "20\\n", "20", 20, 0},
                      EntryCase{"digits_then_letters", "12abc\\n", "12ab", 12, 0},
                      EntryCase{"letters_only", "abc\\n", "abc", 0, 0}, EntryCase{"plus_sign", "+4\\n", "+4", 4, 0},
                      EntryCase{"negative_asked_again", "-3\\n7\\n", "-3", 7, 1},
                      EntryCase{"above_the_count_asked_again", "21\\n9999\\n7\\n", "21", 7, 2},
                      EntryCase{"fifth_and_sixth_characters_not_taken", "123456\\n2\\n", "1234", 2, 1},
                      EntryCase{"empty_enter_is_no_entry", "\\n  \\n7\\n", "7", 7, 0},
                      EntryCase{"second_word_dropped", "5 9\\n", "5", 5, 0},
                      EntryCase{"backspace_corrects", "9\\b6\\n", "6", 6, 0},
                      EntryCase{"esc_is_not_a_way_out", "\\e3\\n", "3", 3, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Typed digits echo from (472, 32) inside the prompt box, four at most, and go with the next wipe.
TEST_F(ActivityTest, EntryEchoesInsideThePromptBox) {
    Session watched(
        trade_script("12345\\n"
                     "6\\n" +
                     typed({"0", "0", "0", "0", "0"})));
    std::vector<platform::Rect> ink_at_key;
    watched.on_key_wait = [&](const platform::Screen& screen) {
        ink_at_key.push_back(box_not_of(screen, BLACK, {466, 27, 637, 48}));
    };
    ASSERT_EQ(run_single_routine(show_trading_intro), 0);
    // Key reads: the narration's key, then "1" to "5" and ENTER, then "6".
    ASSERT_GE(ink_at_key.size(), 8u);
    EXPECT_TRUE(ink_at_key[1].empty());
    for (int typed_so_far = 1; typed_so_far <= 4; ++typed_so_far) {
        const platform::Rect& ink = ink_at_key[1 + typed_so_far];
        EXPECT_GE(ink.left, 472);
        EXPECT_LE(ink.right, 472 + 8 * typed_so_far - 1);
        EXPECT_GT(ink.right, 472 + 8 * (typed_so_far - 1));
        EXPECT_GE(ink.top, 32);
        EXPECT_LE(ink.bottom, 47);
    }
    // The fifth digit was not taken: the echo at ENTER is still four cells.
    EXPECT_EQ(ink_at_key[6].right, ink_at_key[5].right);
    // At the next read, the refused "1234" is gone and the range stands beside the field.
    EXPECT_GE(ink_at_key[7].left, 516);
}

// After entry i the table looks as if drawn afresh with the new counts: the
// old figure of the count just changed is gone and no other figure is doubled.
TEST_F(ActivityTest, TableAfterEachEntryShowsOnlyTheNewFigures) {
    const std::vector<std::string> entries = {"5", "18", "0", "20", "7", "13"};
    Session watched(trade_script(typed(entries)));
    std::vector<platform::Screen> after_entry;
    int line_waits = 0;
    watched.on_event = [&](std::string_view event, const platform::Screen& screen) {
        if (event == "wait line" && ++line_waits > 1) after_entry.push_back(screen);
        if (event == "wait key" && after_entry.size() == 5) after_entry.push_back(screen);
    };
    ASSERT_EQ(run_single_routine(show_trading_intro), 0);
    ASSERT_EQ(after_entry.size(), 6u);

    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    std::fill(std::begin(item_counts), std::end(item_counts), 20);
    pelt_total = 0;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int value = std::stoi(entries[i]);
        item_counts[i] = static_cast<std::int16_t>(item_counts[i] - value);
        pelt_total = static_cast<std::int16_t>(pelt_total + value);
        clearviewport();
        trade_step = 0;
        draw_trade_table();
        const Sprite fresh = capture(platform::screen(), {0, 55, 639, 279});
        EXPECT_EQ(mismatches_on_black(after_entry[i], {0, 55, 639, 279}, {{&fresh, 0, 55}}), 0)
            << "after entry " << i + 1;
    }
    closegraph();
}

// draw_trade_table wipes count box trade_step and no other.
TEST_F(ActivityTest, TableWipesOnlyTheCountBoxOfTheLastEntry) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    for (int step = 0; step <= 6; ++step) {
        clearviewport();
        trade_step = 0;
        draw_trade_table();
        // A mark in the bottom right corner of each box, clear of the figures.
        for (int box = 0; box < 6; ++box) putpixel(358, 116 + 25 * box, LIGHTRED);
        trade_step = static_cast<std::int16_t>(step);
        draw_trade_table();
        for (int box = 0; box < 6; ++box) {
            EXPECT_EQ(platform::screen().at(358, 116 + 25 * box), box == step - 1 ? BLACK : LIGHTRED)
                << "step " << step << " box " << box + 1;
        }
    }
    closegraph();
}

TEST_F(ActivityTest, PeltIsABrownPeltWithBlackEyesAndLeavesTheScreenEmpty) {
    int driver = DETECT, mode = 0;
    initgraph(&driver, &mode, "");
    make_pelt_sprite();
    EXPECT_TRUE(box_not_of(platform::screen(), BLACK, {0, 0, 639, 479}).empty());
    const Sprite pelt = sprite_of(pelt_sprite);
    ASSERT_EQ(pelt.width, 27);
    ASSERT_EQ(pelt.height, 34);
    // Sprite (x, y) is screen (x + 4, y + 2).
    EXPECT_EQ(pelt.at(13, 3), BLACK);
    EXPECT_EQ(pelt.at(15, 3), BLACK);
    EXPECT_EQ(pelt.at(14, 3), BROWN);
    EXPECT_EQ(pelt.at(14, 14), BROWN);  // the fill's seed, (18, 16)
    const auto brown = std::count(pelt.pixels.begin(), pelt.pixels.end(), BROWN);
    EXPECT_GT(brown, 300);
    EXPECT_EQ(brown + std::count(pelt.pixels.begin(), pelt.pixels.end(), BLACK), static_cast<long>(pelt.pixels.size()));
    // Head at the top, tail at the bottom, legs out to the sides.
    const platform::Rect drawn = [&] {
        putimage(4, 2, pelt_sprite.get(), COPY_PUT);
        return box_not_of(platform::screen(), BLACK, {0, 0, 639, 479});
    }();
    EXPECT_GE(drawn.left, 4);
    EXPECT_LE(drawn.right, 30);
    EXPECT_EQ(drawn.top, 2);
    EXPECT_EQ(drawn.bottom, 35);
    closegraph();
}

TEST_F(ActivityTest, NoMemoryForThePeltEndsTheProgramWithStatus12) {
    Session watched(" ");
    pelt_total = 3;
    fail_allocations_after(0);
    EXPECT_EQ(run_single_routine(show_pelt_result), 12);
    EXPECT_TRUE(watched.find_events("text 180 400").empty());
}

TEST_F(ActivityTest, EscAtTheResultEndsTheProgram) {
    Session watched(" " + typed(six_zeros) + " \\e");
    EXPECT_EQ(run_single_routine(show_trading_intro), 1);
    EXPECT_EQ(watched.find_events("text 180 400").size(), 1u);
}

}  // namespace
}  // namespace activities_test
