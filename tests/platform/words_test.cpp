// The words of a screen as a wait hands them over, and what each wait says it takes.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "graphics/console.h"
#include "graphics/graphics.h"
#include "graphics/words.h"
#include "tests/platform/platform_test.h"

namespace {

using Words = PlatformTest;

// Each case draws on a newly opened screen and reads its words directly, without a wait. Texts
// come back joined by line breaks, with none after the last. The drawings are lambdas without
// captures, as a plain function pointer requires.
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
             // The new score also inherits the old one's turn in the order: it is read before
             // "question", though drawn after it.
             outtextxy(480, 25, "SCORE = 0");
             outtextxy(0, 200, "question");
             outtextxy(480, 25, "SCORE = 1");
         },
         "SCORE = 1\nquestion"},
        {"a line typed out letter by letter is one line",
         [] {
             // The letters stand 20 pixels apart on one row, and the space between the words is
             // drawn as a letter of its own.
             settextstyle(SMALL_FONT, HORIZ_DIR, 7);
             const char* letters[] = {"H", "E", " ", "W", "A", "S"};
             for (int i = 0; i < 6; ++i) outtextxy(50 + 20 * i, 280, letters[i]);
         },
         "HE WAS"},
        {"a text wiped by a bar is gone",
         [] {
             // The bar covers rows 26 to 49, so it takes the text at y 30 and leaves the one at y
             // 100.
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
             // The screen ends at x 639 and y 479; each text starts past one of these edges.
             outtextxy(700, 10, "right of it");
             outtextxy(10, 490, "below it");
         },
         ""},
        {"the text screen's messages after closegraph",
         [] {
             outtextxy(0, 0, "graphics");
             // Leaves graphics closed; the next case's initgraph opens them again.
             closegraph();
             // Catches what goes to stderr meanwhile, to keep it out of the test's own output.
             // Each capture must be ended by its Get call before another may start.
             testing::internal::CaptureStderr();
             graphics::print_text_screen("ShowBGI> Press any key to abort");
             testing::internal::GetCapturedStderr();
         },
         "ShowBGI> Press any key to abort"},
        {"a dark text on a light panel is read; drawn in colour 0 on black it is nothing to see",
         [] {
             // The panel spans x 300 to 639, so the text at x 322 lies on yellow and the one at x
             // 20, on the same row, on black.
             setfillstyle(SOLID_FILL, YELLOW);
             bar(300, 340, 639, 400);
             setcolor(BLACK);
             outtextxy(322, 354, "LAST SHIP");
             outtextxy(20, 354, "on black");
         },
         "LAST SHIP"},
        {"colour 0 erases only the same text drawn before in another colour",
         [] {
             // The same text is drawn three times. The second, at the first one's place, erases
             // it; the third stands on the cyan bar and is read, so place and background matter as
             // well as the string.
             outtextxy(5, 20, "A LEAK");
             setfillstyle(SOLID_FILL, CYAN);
             bar(0, 100, 639, 140);
             setcolor(BLACK);
             outtextxy(5, 20, "A LEAK");
             outtextxy(5, 110, "A LEAK");
         },
         "A LEAK"},
        {"texts drawn over most of earlier ones' rows replace them",
         [] {
             // The new lines start only 5 and 4 pixels below the old ones, too close for both to
             // be read. They also take over the old lines' turns, which is why FORT, drawn before
             // them, comes last.
             settextstyle(SMALL_FONT, HORIZ_DIR, 7);
             outtextxy(0, 220, "He came to Canada");
             outtextxy(0, 240, "about 50 years before.");
             outtextxy(300, 300, "FORT");
             settextstyle(SMALL_FONT, HORIZ_DIR, 6);
             outtextxy(0, 225, "He headed a military fort");
             outtextxy(0, 244, "that was built where");
         },
         "He headed a military fort\nthat was built where\nFORT"},
        {"lines set closer than their font's height are two places",
         [] {
             // Rows 10 pixels apart overlap a little, but less than in the case above, so all
             // three texts stay.
             settextstyle(SMALL_FONT, HORIZ_DIR, 5);
             outtextxy(525, 383, "The GRIFFON");
             outtextxy(525, 393, "probably sank");
             outtextxy(525, 403, "at the X.");
         },
         "The GRIFFON\nprobably sank\nat the X."},
        {"letters of two bytes typed out join the caption like any other",
         [] {
             settextstyle(SMALL_FONT, HORIZ_DIR, 7);
             const char* letters[] = {"T", "R", "È", "S", " ", "T", "R", "È", "S"};
             for (int i = 0; i < 9; ++i) outtextxy(50 + 20 * i, 280, letters[i]);
         },
         "TRÈS TRÈS"},
        {"French letters as drawn, in UTF-8", [] { outtextxy(0, 0, "Québec « à » Montréal"); },
         "Québec « à » Montréal"},
        {"a byte that is no UTF-8 as U+FFFD",
         [] {
             // 0x82 can only continue a UTF-8 character, never start one. The literal is split
             // because b, e and c are hex digits and would otherwise be read as part of the
             // escape.
             outtextxy(0, 0,
                       "Qu\x82"
                       "bec");
         },
         "Qu\xEF\xBF\xBD"
         "bec"},
    };
    // Colour and font are set anew for each case, because some cases end in BLACK or in
    // SMALL_FONT.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        int driver = DETECT, mode = 0;
        initgraph(&driver, &mode, "");
        setcolor(WHITE);
        settextstyle(DEFAULT_FONT, HORIZ_DIR, 1);
        c.draw();
        EXPECT_EQ(graphics::screen_words(), c.words);
    }
}

TEST_F(Words, AreHandedOverAtAWaitOnlyWhenTheScreenChanged) {
    // One key for each of the four getch calls below.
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
    // Four waits but three entries: the second getch found the screen unchanged. The last two are
    // equal, so it is the drawing that counts as a change, not a difference in the words.
    EXPECT_EQ(fake.words, (std::vector<std::string>{"What was his nationality?", "What was his nationality?\nWRONG",
                                                    "What was his nationality?\nWRONG"}));
}

TEST_F(Words, OfAPictureAreReadWithItUntilItIsCoveredOrCleared) {
    const platform::Rect whole{0, 0, 639, 479};
    outtextxy(0, 300, "under the map");
    // The picture covers the whole screen, so the text drawn before it at y 300 is no longer read.
    graphics::internal::note_picture(whole, {"GULF OF MEXICO"});
    // Texts drawn over the picture's place leave its words.
    outtextxy(60, 100, "CANADA");
    EXPECT_EQ(graphics::screen_words(), "GULF OF MEXICO\nCANADA");
    // A smaller picture over part of the screen replaces only what it covers.
    graphics::internal::note_picture(platform::Rect{0, 0, 639, 200}, {});
    // CANADA, at y 100, lay under the smaller picture and is gone. The large picture's words stay,
    // although part of it is covered too.
    EXPECT_EQ(graphics::screen_words(), "GULF OF MEXICO");
    graphics::internal::note_picture(whole, {"NORTHERN LAKE MICHIGAN"});
    EXPECT_EQ(graphics::screen_words(), "NORTHERN LAKE MICHIGAN");
    clearviewport();
    EXPECT_EQ(graphics::screen_words(), "");
}

// Words reach the fake in two ways here: ahead of a long delay or a key wait, or in the middle of
// short delays once they have stood long enough.
TEST_F(Words, AreHandedOverBeforeAPauseOfOneSecondOrWhenTheyHaveStoodOneSecond) {
    fake.type("x");
    outtextxy(0, 200, "question");
    delay(2000);  // a long pause: told before it
    delay(2000);  // the same words: not told again
    outtextxy(0, 20, "A LEAK");
    // Short frames: told once the caption has stood 1 s, at the frame that ends its first second.
    std::vector<std::size_t> told_at;
    // The caption is drawn just before frame 0, so frame 9 completes 10 * 100 ms = 1 s. The 20
    // frames after it must add nothing.
    for (int frame = 0; frame < 30; ++frame) {
        // Comparing the count around each delay shows which frame handed the words over.
        const std::size_t before = fake.words.size();
        delay(100);
        if (fake.words.size() > before) told_at.push_back(frame);
    }
    // A blink too short to stand 1 s is not told; the screen after it is, at the wait.
    outtextxy(0, 270, "WRONG");
    // WRONG stands for 50 ms and is then erased in colour 0, so it appears in no entry below.
    delay(50);
    setcolor(BLACK);
    outtextxy(0, 270, "WRONG");
    // Without this the next text would be drawn in colour 0 on black and not be read.
    setcolor(WHITE);
    outtextxy(0, 300, "Press any key");
    getch();
    EXPECT_EQ(fake.words,
              (std::vector<std::string>{"question", "question\nA LEAK", "question\nA LEAK\nPress any key"}));
    EXPECT_EQ(told_at, (std::vector<std::size_t>{9}));
    // The words go first: the log still shows each delay as it was.
    EXPECT_EQ(fake.find_events("delay ").size(), 33u);
}

TEST_F(Words, EachWaitSaysWhatItTakesJustBeforeIt) {
    using platform::Accepts;
    // "a" and "b" answer the two getch calls; "7" and Enter answer read_word.
    fake.type("ab7\r");
    graphics::next_wait_accepts(Accepts::answer, true);
    getch();
    getch();  // said for one wait only: the next takes any key
    char entry[5];
    // Announces digits by itself, with no next_wait_accepts call before it.
    read_word(entry, 4);
    EXPECT_EQ(fake.expected, (std::vector<std::pair<Accepts, bool>>{
                                 {Accepts::answer, true}, {Accepts::any, false}, {Accepts::digits, false}}));
    // 97 and 98 are the codes of "a" and "b". The full log fixes the order: each announcement
    // comes right before its own wait, with no other event between them.
    EXPECT_EQ(fake.find_events(),
              (std::vector<std::string>{"accepts answer", "wait key", "key 97", "accepts any", "wait key", "key 98",
                                        "accepts digits", "wait line", "line \"7\""}));
}

}  // namespace
