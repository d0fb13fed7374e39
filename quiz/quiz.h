// The quiz: fifteen questions between the scenes, the score line, results and one retake.
#pragma once

#include <array>
#include <cstdint>

// One question of the quiz: its text, its answers "(a)... (b)... (c)... (d)..." (both in
// English, drawn through the catalogue) and the letter of the right answer.
struct QuizQuestion {
    const char* question;
    const char* answers;
    char letter;
};
// The fifteen questions in the order the lesson asks them.
extern const std::array<QuizQuestion, 15> quiz_questions;

// Which question ask_question asks; advanced by the lesson order, reset by the retake.
extern std::int16_t question_index;
// Questions answered correctly and answered at all; only the retake resets them.
extern std::int16_t correct_count;
extern std::int16_t tried_count;
// The key taken as the answer; 'z' between questions.
extern std::int16_t answer_choice;

// The question, the counts and the answer back to 0, as a freshly started
// program holds them. The lesson calls it before each run.
void reset_quiz();

void ask_question();
void answer_correct();
void answer_wrong();
void show_score();
void show_results();
void offer_retry();
