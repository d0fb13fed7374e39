// The words of a screen as a wait hands them over, and what each wait says it takes.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/console.h"
#include "graphics/graphics.h"
#include "graphics/words.h"
#include "tests/platform/fake_backend.h"

namespace {

using Words = PlatformTest;

TEST_F(Words, AreTheTextsStillOnTheScreenInTheOrderDrawn) {
    struct Case {
        const char* name;
        void (*draw)();
        const char* words;
    };
    const Case cases[] = {
        {"lines in the order drawn, not by place",
         [] {
             outtextxy(0, 300, "first drawn");
             outtextxy(0, 10, "second drawn");
         },
         "first drawn\nsecond drawn"},
        {"drawn over in colour 0, the way the lesson erases a text",
         [] {
             setcolor(WHITE);
             outtextxy(160, 460, "Press any key");
             setcolor(BLACK);
             outtextxy(160, 460, "Press any key");
         },
         ""},
        {"a text drawn where another stood takes its place",
         [] {
             outtextxy(480, 25, "SCORE = 0");
             outtextxy(0, 200, "question");
             outtextxy(480, 25, "SCORE = 1");
         },
         "SCORE = 1\nquestion"},
        {"a line typed out letter by letter is one line",
         [] {
             settextstyle(SMALL_FONT, HORIZ_DIR, 7);
             const char* letters[] = {"H", "E", " ", "W", "A", "S"};
             for (int i = 0; i < 6; ++i) outtextxy(50 + 20 * i, 280, letters[i]);
         },
         "HE WAS"},
        {"a text wiped by a bar is gone",
         [] {
             outtextxy(5, 30, "NO. of AXES");
             outtextxy(5, 100, "AXES 20 20");
             setfillstyle(SOLID_FILL, BLACK);
             bar(0, 26, 639, 49);
         },
         "AXES 20 20"},
        {"a clear forgets everything before it",
         [] {
             outtextxy(0, 0, "old screen");
             clearviewport();
             outtextxy(0, 0, "new screen");
         },
         "new screen"},
        {"texts off the screen are not on it",
         [] {
             outtextxy(700, 10, "right of it");
             outtextxy(10, 490, "below it");
         },
         ""},
        {"the text screen's messages after closegraph",
         [] {
             outtextxy(0, 0, "graphics");
             closegraph();
             testing::internal::CaptureStderr();
             platform::print_text_screen("ShowBGI> Press any key to abort");
             testing::internal::GetCapturedStderr();
         },
         "ShowBGI> Press any key to abort"},
        {"French letters as drawn, in UTF-8", [] { outtextxy(0, 0, "Québec « à » Montréal"); },
         "Québec « à » Montréal"},
        {"a byte that is no UTF-8 as U+FFFD",
         [] {
             outtextxy(0, 0,
                       "Qu\x82"
                       "bec");
         },
         "Qu\xEF\xBF\xBD"
         "bec"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setcolor(WHITE);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        c.draw();
        EXPECT_EQ(platform::screen_words(), c.words);
    }
}

TEST_F(Words, AreHandedOverAtAWaitOnlyWhenTheScreenChanged) {
    fake.type("xxxx");
    outtextxy(0, 200, "What was his nationality?");
    getch();
    getch();  // the same screen: a key the question ignores
    outtextxy(0, 270, "WRONG");
    getch();
    // Cleared and drawn again alike: a new screen all the same.
    clearviewport();
    outtextxy(0, 200, "What was his nationality?");
    outtextxy(0, 270, "WRONG");
    getch();
    EXPECT_EQ(fake.words, (std::vector<std::string>{"What was his nationality?", "What was his nationality?\nWRONG",
                                                    "What was his nationality?\nWRONG"}));
}

TEST_F(Words, EachWaitSaysWhatItTakesJustBeforeIt) {
    using platform::Accepts;
    fake.type("ab7\r");
    platform::next_wait_accepts(Accepts::answer, true);
    getch();
    getch();  // said for one wait only: the next takes any key
    char entry[5];
    read_word(entry, 4);
    EXPECT_EQ(fake.expected, (std::vector<std::pair<Accepts, bool>>{
                                 {Accepts::answer, true}, {Accepts::any, false}, {Accepts::digits, false}}));
    EXPECT_EQ(fake.events(),
              (std::vector<std::string>{"accepts answer", "wait key", "key 97", "accepts any", "wait key", "key 98",
                                        "accepts digits", "wait line", "line \"7\""}));
}

}  // namespace
