// lavorel-page-words: writes page_words.js, the page's own words (the buttons, messages and
// labels of index.html, scenes.html and their scripts) in every language the lesson has, from
// the catalogue the build compiled from po/. The page and the list of scenes read it before
// anything else, so their words are in the learner's language from the first moment.
//
//     lavorel-page-words OUT.js
#include <cstdint>
#include <cstdio>
#include <string>

#include "i18n/catalogue.h"
#include "base/file_output.h"

namespace {

// The page's words in English, as the page's scripts and pages write them.
constexpr const char* page_words[] = {
    // index.html and web/lavorel_page.js
    N_("The lesson's screen"),
    N_("The words of the screen"),
    N_("Keys for the lesson"),
    N_("Text"),
    N_("Read aloud"),
    N_("Text (Alt+T)"),
    N_("Read aloud (Alt+R)"),
    N_("Exit the lesson"),
    N_("End the lesson?"),
    N_("Yes"),
    N_("No"),
    N_("This browser cannot read aloud."),
    N_("No voice reads this language here."),
    N_("Reading aloud failed."),
    N_("Loading the lesson…"),
    N_("Start again"),
    N_("La Vorel – %s"),
    N_("Play it again"),
    N_("The whole lesson"),
    N_("All the scenes"),
    N_("For the teacher: the questions and their answers"),
    N_("The lesson is over."),
    N_("You left the lesson."),
    N_("A picture of the lesson could not be read:"),
    N_("There was not enough memory for a picture of the lesson."),
    N_("The lesson ended (status %s)."),
    N_("That was the whole scene."),
    N_("You left the scene."),
    N_("There is no scene called \"%s\"."),
    N_("The lesson stopped because of an error."),
    N_("The lesson could not run."),
    N_("A new version of the lesson is being fetched."),
    N_("A new version of the lesson is ready: it starts on your next visit."),
    // scenes.html and web/scenes.js
    N_("La Vorel: the scenes"),
    N_("Each link plays one scene of the lesson on its own, to show to the class; %s plays them all in order."),
    N_("the whole lesson"),
    N_("Loading the list…"),
    N_("The list could not be loaded."),
    N_("The quiz and its answers"),
    N_("The fifteen questions in the lesson's order, each after the scene beside it; the right answer is marked ✔."),
    N_("Print"),
    N_("No."),
    N_("Question"),
    N_("Answers"),
    N_("After the scene"),
    N_("right answer"),
};

// `text` as a JavaScript string literal.
std::string quoted(const std::string& text) {
    std::string literal = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\') {
            literal += '\\';
            literal += c;
        } else if (static_cast<unsigned char>(c) < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
            literal += escaped;
        } else {
            literal += c;
        }
    }
    return literal + "\"";
}

std::string page_words_script() {
    std::string script =
        "// The page's own words in each language of the lesson, written by the build (web/page_words.cpp)\n"
        "// from po/: lessonLanguages, and pageWords[language][english] for every language but English.\n"
        "'use strict';\n";
    std::string languages, words;
    for (const std::string& language : i18n::languages()) {
        i18n::set_language(language);
        languages += (languages.empty() ? "" : ", ") + quoted(language);
        // English needs no table: a word is its own English.
        std::string translated;
        for (const char* english : page_words) {
            if (language != "en") translated += "    " + quoted(english) + ": " + quoted(_(english)) + ",\n";
        }
        words += "  " + quoted(language) + ": {\n" + translated + "  },\n";
    }
    i18n::set_language("en");
    script += "const lessonLanguages = [" + languages + "];\n";
    script += "const pageWords = {\n" + words + "};\n";
    return script;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: lavorel-page-words OUT.js\n");
        return 64;
    }
    const std::string script = page_words_script();
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(script.data());
    if (auto written = base::write_whole_file(argv[1], {bytes, script.size()}); !written) {
        std::fprintf(stderr, "lavorel-page-words: %s\n", written.reason().c_str());
        return 73;
    }
    return 0;
}
