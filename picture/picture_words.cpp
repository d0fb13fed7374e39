// Looking up the words the pictures carry.
#include "picture/picture_words.h"

#include <stdexcept>
#include <string>

namespace picture_file {

// Scans the whole table rather than stopping at a match, so labels keep the table's order:
// "world2.bgi" gives three, an unknown name an empty vector.
std::vector<std::string_view> words_of_picture(std::string_view picture, std::string_view language) {
    std::vector<std::string_view> words;
    for (const auto& label : picture_words)
        if (label.picture == picture) words.push_back(i18n::translate_into(language, label.english));
    return words;
}

std::string_view picture_label(std::string_view english, std::string_view language) {
    // "MISSISSIPPI" is listed for two pictures; the first match serves both, since only the
    // English text is translated.
    for (const auto& label : picture_words)
        if (label.english == english) return i18n::translate_into(language, label.english);
    throw std::invalid_argument("no picture label \"" + std::string(english) + "\"");
}

}  // namespace picture_file
