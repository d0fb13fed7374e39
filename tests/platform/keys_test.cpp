// Key codes from typed text, named keys and the key script's key names, without a window.
#include "platform/keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

namespace {

using platform::keys::codes_for_key;
using platform::keys::codes_for_text;
using platform::keys::NamedKey;
using platform::keys::scripted_key;
using platform::keys::scripted_key_names;

TEST(KeyCodes, NamedKeysGiveTheirCodeOrZeroAndTheScanCode) {
    const struct {
        NamedKey key;
        std::vector<int> codes;
    } cases[] = {
        {NamedKey::escape, {27}},        {NamedKey::enter, {13}},
        {NamedKey::backspace, {8}},      {NamedKey::tab, {9}},
        {NamedKey::f1, {0, 59}},         {NamedKey::f2, {0, 60}},
        {NamedKey::f5, {0, 63}},         {NamedKey::f9, {0, 67}},
        {NamedKey::f10, {0, 68}},        {NamedKey::up, {0, 72}},
        {NamedKey::down, {0, 80}},       {NamedKey::left, {0, 75}},
        {NamedKey::right, {0, 77}},      {NamedKey::home, {0, 71}},
        {NamedKey::end, {0, 79}},        {NamedKey::page_up, {0, 73}},
        {NamedKey::page_down, {0, 81}},  {NamedKey::insert, {0, 82}},
        {NamedKey::delete_key, {0, 83}},
    };
    for (const auto& c : cases) EXPECT_EQ(codes_for_key(c.key), c.codes) << "named key " << static_cast<int>(c.key);
}

TEST(KeyCodes, TextGivesAsciiAndCodePage437) {
    const struct {
        std::string text;
        std::vector<int> codes;
    } cases[] = {
        {"a", {'a'}},
        {"A", {'A'}},
        {" ~!9", {' ', '~', '!', '9'}},
        {"\xC3\xA9", {130}},                            // e acute
        {"\xC3\x89", {144}},                            // E acute
        {"\xC3\xA7\xC3\xA0\xC3\xBC", {135, 133, 129}},  // c cedilla, a grave, u umlaut
        {"\xC3\x9F\xC3\xB1\xC2\xA3", {225, 164, 156}},  // sharp s, n tilde, pound
        {"\xC3\xBF\xC2\xA0", {152, 255}},               // y umlaut, no-break space
        {"\xC3\x80\xC3\x95", {}},                       // A grave, O tilde: not in the code page
        {"\xE2\x82\xAC", {}},                           // euro sign
        {"\xF0\x9F\x98\x80", {}},                       // an emoji
        {"\t\r\x1B\x7F", {}},                           // control characters are not text
        {"x\xC3", {'x'}},                               // a cut sequence
        {"\xA9y", {'y'}},                               // a stray continuation byte
        {"\xC3(z", {'(', 'z'}},                         // a lead byte without its continuation
    };
    for (const auto& c : cases) EXPECT_EQ(codes_for_text(c.text), c.codes) << "text \"" << c.text << "\"";
}

// The names in braces are the key script's: each the name of one key that gives 0 and a scan
// code of its own; the control keys have escapes there, not names.
TEST(KeyCodes, ScriptNamesAreTheNamedKeysThatGiveAScanCode) {
    const auto names = scripted_key_names();
    ASSERT_EQ(names.size(), 20u);  // F1 to F10, the four arrows, HOME, END, PGUP, PGDN, INS, DEL
    std::set<int> scan_codes;
    for (const auto& [name, key] : names) {
        EXPECT_EQ(scripted_key(name), key) << name;
        const std::vector<int> codes = codes_for_key(key);
        ASSERT_EQ(codes.size(), 2u) << name;
        EXPECT_EQ(codes[0], 0) << name;
        EXPECT_TRUE(scan_codes.insert(codes[1]).second) << name << " shares its scan code";
    }
    for (const NamedKey control : {NamedKey::escape, NamedKey::enter, NamedKey::backspace, NamedKey::tab})
        EXPECT_EQ(codes_for_key(control).size(), 1u);
    for (const char* name : {"ESC", "ENTER", "TAB", "F11", "f1", "Up", "", "F1 "})
        EXPECT_EQ(scripted_key(name), std::nullopt) << '"' << name << '"';
}

}  // namespace
