// lavorel-quiz-sheet: the quiz for the teacher's page, in every language of the lesson, as a script for the page.
//
//   lavorel-quiz-sheet OUT.js
//
// Writes `const lavorelQuizSheet = {"en": [...], "fr": [...]};`: each question
// with its answers a to d, the right letter, and the scene it follows. The
// texts come from the quiz's own table through the catalogue; the scene each
// question follows comes from playing the whole lesson once per language on a
// virtual clock, every question answered right.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "lesson/lesson.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/catalogue.h"
#include "platform/file_output.h"
#include "platform/keys.h"
#include "quiz/quiz.h"

namespace {

// Answers every wait as a learner who knows every answer: the right letter at
// a question, nothing traded, the retake declined, any key elsewhere. Keeps
// the scene each question follows.
class KnowingLearner final : public platform::Backend {
public:
    void present(platform::Screen&) override {}
    void delay(int ms, platform::Screen&) override { clock_ms_ += ms > 0 ? ms : 0; }
    int get_key(platform::Screen&) override {
        switch (accepts_) {
        case platform::Accepts::answer: return answer_letters[question_index];
        case platform::Accepts::digits:
            entered_digit_ = !entered_digit_;
            return entered_digit_ ? '0' : platform::keys::enter;
        case platform::Accepts::yes_no: return 'n';
        case platform::Accepts::any: break;
        }
        return ' ';
    }
    void play_wav(const std::filesystem::path&, platform::Screen&) override {}
    std::int64_t now_ms() const override { return clock_ms_; }
    void expect(platform::Accepts accepts, bool) override { accepts_ = accepts; }
    void record(std::string_view event) override {
        constexpr std::string_view scene = "scene ", question = "scene ask_question ";
        if (event.starts_with(question))
            follows_[std::stoi(std::string(event.substr(question.size())))] = last_scene_;
        else if (event.starts_with(scene))
            last_scene_ = event.substr(scene.size());
    }

    // The routine each question index follows in the lesson.
    const std::map<int, std::string>& follows() const { return follows_; }

private:
    std::int64_t clock_ms_ = 0;
    platform::Accepts accepts_ = platform::Accepts::any;
    bool entered_digit_ = false;
    std::string last_scene_;
    std::map<int, std::string> follows_;
};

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

std::string scene_title(std::string_view name) {
    for (const auto& scene : scene_titles()) {
        if (scene.name == name) return _(scene.title.data());  // a string literal's view: it ends in a zero
    }
    return std::string(name);
}

// The questions of the lesson in the current language, as a JSON array.
std::string questions_json(const std::map<int, std::string>& follows) {
    std::string out = "[";
    for (int i = 0; i < static_cast<int>(std::size(question_texts)); ++i) {
        const auto scene = follows.find(i);
        const std::string after = scene == follows.end() ? "" : scene->second;
        out += i ? ",\n    " : "\n    ";
        out += "{\"number\": " + std::to_string(i + 1) + ", \"question\": " + json_string(_(question_texts[i]));
        out += ", \"answers\": [";
        const auto answers = split_answers(_(option_texts[i]));
        for (std::size_t a = 0; a < answers.size(); ++a) out += (a ? ", " : "") + json_string(answers[a]);
        out += "], \"letter\": " + json_string(std::string(1, answer_letters[i]));
        out += ", \"after\": " + json_string(after) + ", \"afterTitle\": " + json_string(scene_title(after)) + "}";
    }
    return out + "]";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lavorel-quiz-sheet OUT.js\n");
        return 64;
    }
    platform::add_default_data_folders();
    std::string sheet =
        "// The quiz for the teacher's page, written by lavorel-quiz-sheet from the lesson's own table.\n"
        "const lavorelQuizSheet = {";
    bool first = true;
    for (const std::string& language : platform::languages()) {
        platform::set_language(language);
        KnowingLearner learner;
        platform::install_backend(&learner);
        const int status = run_whole_lesson();
        platform::install_backend(nullptr);
        if (status != 0 || learner.follows().size() != std::size(question_texts)) {
            std::fprintf(stderr, "lavorel-quiz-sheet: the lesson in %s ended with status %d after %zu questions\n",
                         language.c_str(), status, learner.follows().size());
            return 70;
        }
        sheet += (first ? "\n  " : ",\n  ") + json_string(language) + ": " + questions_json(learner.follows());
        first = false;
    }
    sheet += "\n};\n";
    const auto written =
        platform::write_whole_file(argv[1], {reinterpret_cast<const std::uint8_t*>(sheet.data()), sheet.size()});
    if (!written) {
        std::fprintf(stderr, "lavorel-quiz-sheet: %s\n", written.reason().c_str());
        return 73;
    }
    return 0;
}
