// lavorel-quiz-sheet: the quiz for the teacher's page, in every language of the lesson, as a script for the page.
//
//   lavorel-quiz-sheet OUT.js
//
// Writes `const lavorelQuizSheet = {"en": [...], "fr": [...]};`: each question
// with its answers a to d, the right letter, and the scene it follows. The
// texts come from the quiz's table through the catalogue, the scene each
// question follows from the lesson table.
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson.h"
#include "i18n/catalogue.h"
#include "base/file_output.h"
#include "quiz/quiz.h"

namespace {

std::string json_string(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out + "\"";
}

// "Many (a)hours (b)days (c)weeks (d)years" as its four answers, each with
// the words before "(a)": "Many hours", ...
std::vector<std::string> split_answers(std::string_view line) {
    std::vector<std::string> answers;
    const std::size_t first = line.find("(a)");
    const std::string lead(line.substr(0, first == std::string_view::npos ? 0 : first));
    for (char letter = 'a'; letter <= 'd'; ++letter) {
        const std::size_t at = line.find(std::string{'(', letter, ')'});
        if (at == std::string_view::npos) break;
        const std::size_t end = line.find(std::string{'(', static_cast<char>(letter + 1), ')'}, at);
        std::string_view text =
            line.substr(at + 3, end == std::string_view::npos ? std::string_view::npos : end - at - 3);
        while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
        answers.push_back(lead + std::string(text));
    }
    return answers;
}

// The routine each question follows, by the lesson table's questions after each row.
std::vector<const LessonRoutine*> routines_before_questions() {
    std::vector<const LessonRoutine*> before;
    for (const LessonRoutine& row : lesson_table()) before.insert(before.end(), row.questions_after, &row);
    return before;
}

// The questions of the lesson in the current language, as a JSON array.
std::string questions_json() {
    const auto before = routines_before_questions();
    std::string out = "[";
    for (std::size_t i = 0; i < quiz_questions.size(); ++i) {
        const QuizQuestion& question = quiz_questions[i];
        out += i ? ",\n    " : "\n    ";
        out += "{\"number\": " + std::to_string(i + 1) + ", \"question\": " + json_string(_(question.question));
        out += ", \"answers\": [";
        const auto answers = split_answers(_(question.answers));
        for (std::size_t a = 0; a < answers.size(); ++a) out += (a ? ", " : "") + json_string(answers[a]);
        out += "], \"letter\": " + json_string(std::string(1, question.letter));
        // A string literal's view: it ends in a zero.
        const std::string after = i < before.size() ? std::string(before[i]->name) : "";
        const std::string title = i < before.size() ? _(before[i]->title.data()) : "";
        out += ", \"after\": " + json_string(after) + ", \"afterTitle\": " + json_string(title) + "}";
    }
    return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lavorel-quiz-sheet OUT.js\n");
        return 64;
    }
    if (routines_before_questions().size() != quiz_questions.size()) {
        std::fprintf(stderr, "lavorel-quiz-sheet: the lesson table places %zu questions, the quiz has %zu\n",
                     routines_before_questions().size(), quiz_questions.size());
        return 70;
    }
    std::string sheet =
        "// The quiz for the teacher's page, written by lavorel-quiz-sheet from the lesson's own tables.\n"
        "const lavorelQuizSheet = {";
    bool first = true;
    for (const std::string& language : i18n::languages()) {
        i18n::set_language(language);
        sheet += (first ? "\n  " : ",\n  ") + json_string(language) + ": " + questions_json();
        first = false;
    }
    sheet += "\n};\n";
    const auto written =
        base::write_whole_file(argv[1], {reinterpret_cast<const std::uint8_t*>(sheet.data()), sheet.size()});
    if (!written) {
        std::fprintf(stderr, "lavorel-quiz-sheet: %s\n", written.reason().c_str());
        return 73;
    }
    return 0;
}
