// Tests of the key codes made from the browser's key names (the window backend's codes for the same
// keys), and of the page's bar keys by those names.
#include "platform/web/key_values.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <ostream>
#include <string>
#include <vector>

#include "graphics/wait_keys.h"

namespace {

struct KeyCase {
    const char* key;  // KeyboardEvent.key, in UTF-8
    std::vector<int> codes;
};

void PrintTo(const KeyCase& key_case, std::ostream* out) { *out << '"' << key_case.key << '"'; }

// A test name from the key: letters and digits as they are, other bytes in hex.
std::string case_name(const testing::TestParamInfo<KeyCase>& info) {
    std::string name;
    for (const unsigned char c : std::string(info.param.key)) {
        if (std::isalnum(c)) {
            name += static_cast<char>(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", c);
            name += hex;
        }
    }
    return name.empty() ? "empty" : name;
}

class KeyValues : public testing::TestWithParam<KeyCase> {};

TEST_P(KeyValues, GiveTheLessonsCodes) {
    EXPECT_EQ(platform::web::codes_for_key_value(GetParam().key), GetParam().codes)
        << "key \"" << GetParam().key << "\"";
}

INSTANTIATE_TEST_SUITE_P(NamedKeys, KeyValues,
                         testing::Values(KeyCase{"Escape", {27}}, KeyCase{"Enter", {13}}, KeyCase{"Backspace", {8}},
                                         KeyCase{"Tab", {9}}, KeyCase{"F1", {0, 59}}, KeyCase{"F10", {0, 68}},
                                         KeyCase{"ArrowUp", {0, 72}}, KeyCase{"ArrowDown", {0, 80}},
                                         KeyCase{"ArrowLeft", {0, 75}}, KeyCase{"ArrowRight", {0, 77}},
                                         KeyCase{"Home", {0, 71}}, KeyCase{"End", {0, 79}}, KeyCase{"PageUp", {0, 73}},
                                         KeyCase{"PageDown", {0, 81}}, KeyCase{"Insert", {0, 82}},
                                         KeyCase{"Delete", {0, 83}}),
                         case_name);

INSTANTIATE_TEST_SUITE_P(TypedCharacters, KeyValues,
                         testing::Values(KeyCase{"a", {'a'}}, KeyCase{"B", {'B'}}, KeyCase{" ", {' '}},
                                         KeyCase{"7", {'7'}}, KeyCase{"E", {'E'}}, KeyCase{"F", {'F'}},
                                         // Latin-1 letters have their code page 437 codes.
                                         KeyCase{"\xC3\xA9", {130}}, KeyCase{"\xC3\x87", {128}}),
                         case_name);

INSTANTIATE_TEST_SUITE_P(NoCode, KeyValues,
                         testing::Values(KeyCase{"Shift", {}}, KeyCase{"Control", {}}, KeyCase{"Dead", {}},
                                         KeyCase{"Unidentified", {}}, KeyCase{"F11", {}}, KeyCase{"", {}},
                                         // Not in code page 437; two characters; a broken sequence.
                                         KeyCase{"\xE2\x82\xAC", {}}, KeyCase{"ab", {}}, KeyCase{"\xC3", {}}),
                         case_name);

// Every key a wait offers has a browser name that gives back its code, so a button of the
// page's bar types what the lesson expects.
TEST(BarKeys, EachKeyOfEveryWaitIsNamedAsTheBrowserNamesIt) {
    using platform::Accepts;
    for (const Accepts accepts : {Accepts::any, Accepts::answer, Accepts::digits, Accepts::yes_no}) {
        for (const auto& key : graphics::wait_keys(accepts, true)) {
            const std::string name = platform::web::key_value_for_code(key.code);
            EXPECT_EQ(platform::web::codes_for_key_value(name), std::vector<int>{key.code}) << key.label;
        }
    }
    EXPECT_EQ(platform::web::key_value_for_code(0), "");
    EXPECT_EQ(platform::web::bar_keys(Accepts::yes_no, false), "Yes\ty\t\nNo\tn\t\n");
    EXPECT_EQ(platform::web::bar_keys(Accepts::any, true), "Continue\tEnter\t\nExit\tEscape\texit\n");
}

}  // namespace
