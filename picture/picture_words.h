// The words the pictures carry, in each language: the one table of them.
//
// A label drawn into a picture file is pixels to the lesson; this table is
// how its words reach screen readers and reading aloud with the rest of the
// screen. The map generators draw each label's text from here, so a label is
// added by adding its line.
#pragma once

#include <string_view>
#include <vector>

namespace picture_file {

struct PictureWords {
    std::string_view picture;  // the file's name, as the lesson loads it
    std::string_view english;
    std::string_view french;
};

// Each picture's labels in the order a reader should meet them.
inline constexpr PictureWords picture_words[] = {
    {"world2.bgi", "GULF OF MEXICO", "GOLFE DU MEXIQUE"},
    {"world2.bgi", "MISSISSIPPI", "MISSISSIPPI"},
    {"world2.bgi", "400 km", "400 km"},
    {"gtlakes.bgi", "SUPERIOR", "SUPÉRIEUR"},
    {"gtlakes.bgi", "MICHIGAN", "MICHIGAN"},
    {"gtlakes.bgi", "HURON", "HURON"},
    {"gtlakes.bgi", "ERIE", "ÉRIÉ"},
    {"gtlakes.bgi", "ONTARIO", "ONTARIO"},
    {"gtlakes.bgi", "NORTHERN LAKE MICHIGAN", "NORD DU LAC MICHIGAN"},
};

// The words `picture` carries in `language` ("fr"; English for any other), in
// the table's order; none for a picture without words.
std::vector<std::string_view> words_of_picture(std::string_view picture, std::string_view language);

// The label whose English is `english`, in `language` ("en" or "fr"); throws
// std::invalid_argument for another language or a label not in the table.
std::string_view picture_label(std::string_view english, std::string_view language);

}  // namespace picture_file
