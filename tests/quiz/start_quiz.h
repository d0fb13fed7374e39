// The quiz's counters fresh, as a run starts with them, at one question: for the quiz's tests.
#pragma once

#include <cstdint>

#include "quiz/quiz.h"

namespace quiz_test {

inline void start_quiz_at(int index) {
    reset_quiz();
    question_index = static_cast<std::int16_t>(index);
}

}  // namespace quiz_test
