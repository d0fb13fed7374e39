// The words the pictures carry: the one table of them, in English, with their words in each
// language from the catalogue (po/).
//
// A label drawn into a picture file is pixels to the lesson; this table is
// how its words reach screen readers and reading aloud with the rest of the
// screen. The map generators draw each label's text from here, in English and
// in every language with a catalogue, so a label is added by adding its line
// and its words in po/.
#pragma once

#include <string_view>
#include <vector>

#include "i18n/catalogue.h"

namespace picture_file {

struct PictureWords {
    std::string_view picture;  // the file's name, as the lesson loads it
    const char* english;       // translated through the catalogue (po/)
};

// Each picture's labels in the order a reader should meet them.
inline constexpr PictureWords picture_words[] = {
    {"world2.bgi", N_("GULF OF MEXICO")},
    {"world2.bgi", N_("MISSISSIPPI")},
    {"world2.bgi", N_("400 km")},
    {"gtlakes.bgi", N_("SUPERIOR")},
    {"gtlakes.bgi", N_("MICHIGAN")},
    {"gtlakes.bgi", N_("HURON")},
    {"gtlakes.bgi", N_("ERIE")},
    {"gtlakes.bgi", N_("ONTARIO")},
    {"gtlakes.bgi", N_("NORTHERN LAKE MICHIGAN")},
    {"miss.bgi", N_("MISSISSIPPI")},
    {"miss.bgi", N_("MOUTH")},
    {"miss.bgi", N_("GULF OF MEXICO")},
};

// The words `picture` carries in `language` (English where the catalogue of that
// language has no translation, or there is none), in the table's order; none for
// a picture without words.
std::vector<std::string_view> words_of_picture(std::string_view picture, std::string_view language);

// The label whose English is `english`, in `language` as words_of_picture gives it;
// throws std::invalid_argument for a label not in the table.
std::string_view picture_label(std::string_view english, std::string_view language);

}  // namespace picture_file
