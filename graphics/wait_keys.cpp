// The keys of each kind of wait and their labels, through the catalogue.
#include "graphics/wait_keys.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "i18n/catalogue.h"
#include "platform/keys.h"

namespace graphics {
namespace {

// The letter for yes, as the retake offer's question "(Y or N)" names it.
int yes_letter() {
    // TRANSLATORS: the one letter for yes that the retake offer's question names, "(Y or N)".
    const char* letter = _("Y");
    return std::strlen(letter) == 1 ? std::tolower(static_cast<unsigned char>(letter[0])) : 'y';
}

}  // namespace

std::vector<WaitKey> wait_keys(platform::Accepts accepts, bool escape_leaves) {
    std::vector<WaitKey> offered;
    switch (accepts) {
    case platform::Accepts::any: offered.push_back({platform::keys::enter, _("Continue")}); break;
    case platform::Accepts::answer:
        for (const char letter : {'a', 'b', 'c', 'd'}) offered.push_back({letter, std::string(1, letter)});
        break;
    case platform::Accepts::digits:
        for (char digit = '0'; digit <= '9'; ++digit) offered.push_back({digit, std::string(1, digit)});
        offered.push_back({platform::keys::backspace, _("Erase")});
        offered.push_back({platform::keys::enter, _("Enter")});
        break;
    case platform::Accepts::yes_no:
        offered.push_back({yes_letter(), _("Yes")});
        offered.push_back({'n', _("No")});
        break;
    }
    if (escape_leaves) offered.push_back({platform::keys::escape, _("Exit")});
    return offered;
}

bool is_answer_key(int key) {
    const auto offered = wait_keys(platform::Accepts::answer, true);
    return std::any_of(offered.begin(), offered.end(), [key](const WaitKey& wait_key) { return wait_key.code == key; });
}

bool is_yes_key(int key) {
    const int letter = yes_letter();
    return key == 'Y' || key == 'y' || key == letter || key == std::toupper(letter);
}

}  // namespace graphics
