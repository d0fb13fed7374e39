// The quiz: the question table, asking and scoring, the results and the one retake.
#include "quiz/quiz.h"

#include <cstdint>
#include <string>

#include "frame/text.h"
#include "platform/backend.h"
#include "i18n/catalogue.h"
#include "graphics/console.h"
#include "base/exit.h"
#include "graphics/graphics.h"
#include "platform/keys.h"
#include "graphics/wait_keys.h"
#include "graphics/words.h"

// Each question, its answers a to d on one line, and the letter of the right one.
const std::array<QuizQuestion, 15> quiz_questions = {{
    QuizQuestion{N_("What was La Vorel's nationality?"), N_("(a)English (b)French (c)German (d)Spanish"), 'b'},
    QuizQuestion{N_("La Vorel was head of Ft.Frontenac. What city is there now?"),
                 N_("(a)London (b)Toronto (c)Kingston (d)Ottawa"), 'c'},
    QuizQuestion{N_("La Vorel's ship, the Griffon, was loaded with _____"), N_("(a)lumber (b)furs (c)gold (d)fish"),
                 'b'},
    QuizQuestion{N_("On what voyage did the Griffon sink?"), N_("(a)first (b)second (c)third (d)fourth"), 'a'},
    QuizQuestion{N_("Which did La Vorel NOT promise he'd do?"),
                 N_("(a)build trade forts (b)claim land (c)send fish to France (d)explore"), 'c'},
    QuizQuestion{N_("What disaster happened to one of La Vorel's forts?"),
                 N_("(a)hit by lightning (b)burnt by Indians (c)collapsed (d)was flooded"), 'b'},
    QuizQuestion{N_("What river did La Vorel follow to its mouth?"), N_("(a)Thames (b)Fraser (c)Ottawa (d)Mississippi"),
                 'd'},
    QuizQuestion{N_("What did he name the land around the river's mouth?"),
                 N_("(a)Canada (b)Texas (c)Louisiana (d)Louisville"), 'c'},
    QuizQuestion{N_("How long did it take in the 1600's to travel from Canada to France?"),
                 N_("Many (a)hours (b)days (c)weeks (d)years"), 'c'},
    QuizQuestion{N_("How many shiploads of settlers left France for Louisiana?"), N_("(a)one (b)two (c)three (d)four"),
                 'd'},
    QuizQuestion{N_("How many of La Vorel's 4 ships made it to the New World?"), N_("(a)one (b)two (c)three (d)four"),
                 'a'},
    QuizQuestion{N_("How did La Vorel die?"), N_("(a)drowned (b)killed by Indians (c)shot by own man (d)old age"), 'c'},
    QuizQuestion{N_("Knives, guns, whiskey, blankets, and axes were traded for?"),
                 N_("(a)fish (b)furs (c)lumber (d)gold"), 'b'},
    QuizQuestion{N_("Which was NOT given to Indians for their furs?"), N_("(a)money (b)whiskey (c)blankets (d)guns"),
                 'a'},
    QuizQuestion{N_("Which was the most valuable fur in the 1600's?"), N_("(a)deer (b)moose (c)beaver (d)muskrat"),
                 'c'},
}};

// Used unchecked as the subscript into quiz_questions, so it must be 0 to 14 whenever ask_question
// is called.
std::int16_t question_index = 0;
std::int16_t correct_count = 0;
std::int16_t tried_count = 0;
// ask_question tests this before it reads a key, so between questions it must hold something that
// is not an answer key: 0 at the start, 'z' after a question.
std::int16_t answer_choice = 0;

namespace {

constexpr int esc_key = platform::keys::escape;
constexpr int question_count = static_cast<int>(quiz_questions.size());

}  // namespace

void reset_quiz() {
    question_index = 0;
    correct_count = 0;
    tried_count = 0;
    answer_choice = 0;
}

void show_score() {
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    // The previous score, drawn over in colour 0.
    setcolor(BLACK);
    // Erasing works by drawing the same text again, so the font, the place and the old number must
    // all match what was drawn before. Going from 3 to 4, "SCORE = 3" is drawn in black, then
    // "SCORE = 4" in light blue.
    place_text(480, 25, _("SCORE = %d"), correct_count - 1);
    setcolor(LIGHTBLUE);
    place_text(480, 25, _("SCORE = %d"), correct_count);
}

void answer_correct() {
    // Counted before show_score, which takes correct_count - 1 for the score to erase.
    ++correct_count;
    ++tried_count;
    show_score();
    setcolor(YELLOW);
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 4);
    place_text(200, 270, "%s", _("CORRECT"));
    // A right answer moves on by itself after two seconds; a wrong one waits at continue_prompt so
    // that the answer can be read.
    delay(2000);
}

void answer_wrong() {
    // The score has not changed, so unlike answer_correct this does not redraw it.
    ++tried_count;
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    // Eight showings and seven erasings: the last "WRONG" stays.
    for (int i = 1; i <= 8; ++i) {
        setcolor(LIGHTRED);
        place_text(50, 270, "%s", _("WRONG"));
        // Eight showings and seven erasings of 50 ms make 750 ms of blinking before the right
        // letter appears.
        delay(50);
        if (i < 8) {
            setcolor(BLACK);
            place_text(50, 270, "%s", _("WRONG"));
            delay(50);
        }
    }
    setcolor(WHITE);
    // Reads the table through question_index, so the index may not move on until this has
    // returned.
    place_text(150, 270, _("Answer is - %c"), quiz_questions[question_index].letter);
    continue_prompt();
}

// Draws the question, waits for an answer key or ESC, reports the answer and hands over to
// answer_correct or answer_wrong, which do the counting. Moving question_index on is left to the
// caller.
void ask_question() {
    clearviewport();
    settextstyle(SMALL_FONT, HORIZ_DIR, 7);
    setcolor(WHITE);
    place_text(170, 0, "%s", _("PRESS ESC key TO QUIT"));
    settextstyle(SMALL_FONT, HORIZ_DIR, 6);
    place_text(0, 200, "%s", _(quiz_questions[question_index].question));
    place_text(0, 230, "%s", _(quiz_questions[question_index].answers));

    // Taken once the question is drawn, so the reported time covers the whole wait, including keys
    // that were dropped.
    const std::int64_t shown_ms = platform::clock_ms();
    // Any other key, upper-case letters included, is read and dropped.
    while (!graphics::is_answer_key(answer_choice)) {
        // Inside the loop, so that it is said before every getch and not just the first.
        graphics::next_wait_accepts(platform::Accepts::answer, true);
        answer_choice = static_cast<std::int16_t>(getch());
    }

    // ESC has to be among the keys is_answer_key lets through, or the loop would drop it. It is
    // neither counted nor reported as an answer. The code below relies on leave_program not coming
    // back.
    if (answer_choice == esc_key) {
        show_score();
        delay(2000);
        clearviewport();
        closegraph();
        base::leave_program(1);
    }
    const QuizQuestion& asked = quiz_questions[question_index];
    // Reported before the answer is judged on screen, so the blinking, the pause and the key wait
    // that follow do not count in the time.
    platform::report_answer({question_index, static_cast<char>(answer_choice), asked.letter, _(asked.question),
                             platform::clock_ms() - shown_ms});
    if (asked.letter == answer_choice) {
        answer_correct();
    } else {
        answer_wrong();
    }
    // Without this the next question would find the old answer still in place, skip its key loop
    // and be judged by it.
    answer_choice = 'z';
}

void show_results() {
    clearviewport();
    settextstyle(DEFAULT_FONT, HORIZ_DIR, 2);
    setcolor(YELLOW);
    text_x = 100;
    text_y = 100;
    // The count is passed twice: once to choose the singular or plural form, once to fill the %d.
    show_text(text_x, text_y,
              i18n::ngettext("YOU GOT %d QUESTION CORRECT.", "YOU GOT %d QUESTIONS CORRECT.", correct_count),
              correct_count);
    text_x = 140;
    text_y = 140;
    show_text(text_x, text_y, i18n::ngettext("YOU TRIED %d QUESTION.", "YOU TRIED %d QUESTIONS.", tried_count),
              tried_count);
    // Guards the division: when no question was tried, as when this screen is run by itself, the
    // percent line is left out.
    if (tried_count > 0) {
        // 16-bit arithmetic, truncated: 10 of 15 is 66.
        const auto percent = static_cast<std::int16_t>(correct_count * 100 / tried_count);
        place_text(135, 180, _("YOUR PERCENT SCORE IS %d"), percent);
    }
    // Outside the test above, so a result of 0 out of 0 is reported too.
    platform::report_results(correct_count, tried_count);
}

void offer_retry() {
    clearviewport();
    show_results();
    place_text(40, 220, "%s", _("Want to try the quiz again? (Y or N)"));
    // ESC means nothing special here: like N, it ends the lesson normally.
    graphics::next_wait_accepts(platform::Accepts::yes_no);
    last_key = static_cast<std::int16_t>(getch());
    // One key decides: whatever is not a yes returns at once, with the counts left as they were
    // shown.
    if (!graphics::is_yes_key(last_key)) return;

    // Cleared only after a yes, since show_results above still needed the counts of the first
    // round.
    correct_count = 0;
    tried_count = 0;
    clearviewport();
    // The global itself is the loop counter, because ask_question and answer_wrong read it. It is
    // left at 15, past the last question, so it must be set again before another ask_question.
    for (question_index = 0; question_index < question_count; ++question_index) {
        platform::record("scene ask_question " + std::to_string(question_index));
        ask_question();
    }
    // The second results are held for two seconds and no further retake is offered.
    show_results();
    delay(2000);
}
