// The fort defence tells its story on the screens of a whole lesson, in both languages: the
// attackers stand out against the night sky just behind the logs the arrow stops against, under
// the flames, and the fire catches their breastwork, not a tree.
#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "lesson/lesson.h"
#include "picture/fort_attackers.h"
#include "platform/assets.h"
#include "i18n/catalogue.h"
#include "graphics/graphics.h"
#include "platform/screen.h"
#include "tests/support/contrast.h"
#include "tests/support/lesson_harness.h"
#include "tests/support/scripted_backend.h"

namespace {

using fort_attackers::Box;

constexpr int arrow_row = 319;

// The fort's two screens as a whole lesson shows them: at the shoot prompt and at the closing prompt.
struct FortScreens {
    std::optional<platform::Screen> before_shot, after_shot;
};

FortScreens fort_screens_of_lesson(const char* language) {
    platform::add_default_data_folders();
    i18n::set_language(language);
    platform::set_data_language(language);
    FortScreens seen;
    std::string scene;
    test_support::ScriptedBackend backend(lesson_test::load_script("all_right.keys"));
    backend.on_event = [&](std::string_view event, const platform::Screen&) {
        if (event.starts_with("scene ")) scene = event.substr(6);
    };
    backend.on_key_wait = [&](const platform::Screen& screen) {
        if (scene != "show_fort_defence") return;
        (seen.before_shot ? seen.after_shot : seen.before_shot) = screen;
    };
    {
        const test_support::InstalledBackend installed(backend);
        EXPECT_EQ(run_whole_lesson(), 0);
    }
    i18n::set_language("en");
    platform::set_data_language("en");
    return seen;
}

double luminance_at(const platform::Screen& screen, int x, int y) {
    return test_support::relative_luminance(platform::hardware_to_rgb(screen.palette[screen.at(x, y)]));
}

platform::Rect group_of_attackers() {
    platform::Rect group{639, 479, 0, 0};
    for (const Box& box : fort_attackers::figures) {
        group.left = std::min(group.left, box.left);
        group.top = std::min(group.top, box.top);
        group.right = std::max(group.right, box.right);
        group.bottom = std::max(group.bottom, box.bottom);
    }
    return group;
}

// The colour number of most of the band just above the attackers: the sky they stand against.
int sky_colour(const platform::Screen& screen) {
    const platform::Rect group = group_of_attackers();
    std::map<int, int> count;
    for (int y = group.top - 8; y < group.top; ++y)
        for (int x = group.left; x <= group.right; ++x) ++count[screen.at(x, y)];
    return std::max_element(count.begin(), count.end(), [](auto a, auto b) { return a.second < b.second; })->first;
}

struct Figure {
    int pixels = 0;     // in the box, not sky
    int edge = 0;       // of those, next to the sky
    double least = 99;  // the lowest contrast of an edge pixel against the sky
};

Figure figure_in(const platform::Screen& screen, const Box& box, int sky) {
    const double sky_luminance = test_support::relative_luminance(platform::hardware_to_rgb(screen.palette[sky]));
    Figure figure;
    for (int y = box.top; y <= box.bottom; ++y) {
        for (int x = box.left; x <= box.right; ++x) {
            if (screen.at(x, y) == sky) continue;
            ++figure.pixels;
            const bool by_sky = screen.at(x - 1, y) == sky || screen.at(x + 1, y) == sky ||
                                screen.at(x, y - 1) == sky || screen.at(x, y + 1) == sky;
            if (!by_sky) continue;
            ++figure.edge;
            figure.least =
                std::min(figure.least, test_support::contrast_ratio(luminance_at(screen, x, y), sky_luminance));
        }
    }
    return figure;
}

class FortStory : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        screens = fort_screens_of_lesson(GetParam());
        ASSERT_TRUE(screens.before_shot && screens.after_shot);
    }
    FortScreens screens;
};

TEST_P(FortStory, AttackersStandOutAgainstTheNightSky) {
    for (const platform::Screen* screen : {&*screens.before_shot, &*screens.after_shot}) {
        const int sky = sky_colour(*screen);
        EXPECT_LT(test_support::relative_luminance(platform::hardware_to_rgb(screen->palette[sky])), 0.05)
            << "a night sky";
        for (const Box& box : fort_attackers::figures) {
            const Figure figure = figure_in(*screen, box, sky);
            SCOPED_TRACE(testing::Message() << "attacker at (" << box.left << "," << box.top << ")");
            EXPECT_GE(figure.pixels, 100) << "a figure, not a speck";
            EXPECT_GE(figure.edge, 30);
            EXPECT_GE(figure.least, 3.0) << "every pixel of the outline against the sky";
        }
    }
}

TEST_P(FortStory, ArrowStopsAgainstTheBreastworkJustInFrontOfTheAttackers) {
    const platform::Screen& after = *screens.after_shot;
    int tip = 350;
    while (after.at(tip + 1, arrow_row) == LIGHTRED || after.at(tip + 1, arrow_row) == LIGHTBLUE) ++tip;
    ASSERT_EQ(tip, 379);
    // Something stands where it stops: the cut end of a log, not the night ground.
    EXPECT_NE(after.at(tip + 1, arrow_row), BLACK);
    const platform::Rect group = group_of_attackers();
    EXPECT_LE(group.left - tip, 10) << "the attackers begin right behind the arrow's end";
    EXPECT_GE(group.left, tip);
    EXPECT_LE(arrow_row - group.bottom, 40) << "and stand just above its row, behind the logs";
}

TEST_P(FortStory, FlamesBurstOverTheAttackersOnTheirBreastwork) {
    const platform::Screen &before = *screens.before_shot, &after = *screens.after_shot;
    const platform::Rect group = group_of_attackers();
    const int sky = sky_colour(before);
    int burning_left = 0, burning_right = 0, left_most = 639, right_most = 0, highest_burning = 479;
    std::vector<int> above_figure(std::size(fort_attackers::figures), 0);
    // The flames: what changed above the logs and away from the bow and the arrow's flight.
    for (int y = 100; y < 300; ++y) {
        for (int x = 300; x < 560; ++x) {
            if (before.at(x, y) == after.at(x, y)) continue;
            left_most = std::min(left_most, x);
            right_most = std::max(right_most, x);
            for (std::size_t i = 0; i < std::size(fort_attackers::figures); ++i) {
                const Box& box = fort_attackers::figures[i];
                if (x >= box.left && x <= box.right && y < box.top) ++above_figure[i];
            }
            if (before.at(x, y) == sky) continue;
            // Burning: a flame on something that stood there before the shot.
            highest_burning = std::min(highest_burning, y);
            if (x < group.left) ++burning_left;
            if (x > group.right) ++burning_right;
        }
    }
    EXPECT_LE(left_most, group.left);
    EXPECT_GE(right_most, group.right);
    for (std::size_t i = 0; i < above_figure.size(); ++i) EXPECT_GT(above_figure[i], 50) << "over attacker " << i;
    // The breastwork burns on both sides of them.
    EXPECT_GT(burning_left, 300) << burning_left;
    EXPECT_GT(burning_right, 300) << burning_right;
    // Nothing tall burns: above the brush the flames have only the sky behind them.
    EXPECT_GE(highest_burning, 195);
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, FortStory, ::testing::Values("en", "fr"),
                         [](const auto& info) { return std::string(info.param); });

}  // namespace
