// Key scripts: every escape and key name, the commented format of key files, and the faults that stop a run.
#include "platform/headless/key_script.h"

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/scratch_folder.h"

namespace {

using platform::headless::parse_key_script;
using platform::headless::ScriptSource;

// The script is a C++ literal, so "\\n" here is two characters, a backslash and an n, while "\n"
// would be one real line feed.
struct Parsed {
    const char* script;
    std::vector<int> codes;
};

// The fixture holds no state; it ties TEST_P to the rows listed further down, so a new case needs
// a new row and no new test.
class KeyScriptCodes : public testing::TestWithParam<Parsed> {};

TEST_P(KeyScriptCodes, GivesTheseCodes) {
    const auto codes = parse_key_script(GetParam().script);
    // ASSERT stops here on a refused script, because the next line dereferences the result, and
    // prints the parser's reason.
    ASSERT_TRUE(codes) << codes.reason();
    EXPECT_EQ(*codes, GetParam().codes);
}

INSTANTIATE_TEST_SUITE_P(
    EveryEscapeAndName, KeyScriptCodes,
    testing::Values(Parsed{"", {}}, Parsed{"aZ 7", {'a', 'Z', ' ', '7'}}, Parsed{"\\e", {27}}, Parsed{"\\n", {13}},
                    Parsed{"\\b", {8}}, Parsed{"\\t", {9}}, Parsed{"\\\\", {'\\'}}, Parsed{"\\{", {'{'}},
                    Parsed{"}", {'}'}}, Parsed{"{F1}", {0, 59}}, Parsed{"{F2}", {0, 60}}, Parsed{"{F3}", {0, 61}},
                    Parsed{"{F4}", {0, 62}}, Parsed{"{F5}", {0, 63}}, Parsed{"{F6}", {0, 64}}, Parsed{"{F7}", {0, 65}},
                    Parsed{"{F8}", {0, 66}}, Parsed{"{F9}", {0, 67}}, Parsed{"{F10}", {0, 68}}, Parsed{"{UP}", {0, 72}},
                    Parsed{"{DOWN}", {0, 80}}, Parsed{"{LEFT}", {0, 75}}, Parsed{"{RIGHT}", {0, 77}},
                    Parsed{"{HOME}", {0, 71}}, Parsed{"{END}", {0, 79}}, Parsed{"{PGUP}", {0, 73}},
                    Parsed{"{PGDN}", {0, 81}}, Parsed{"{INS}", {0, 82}}, Parsed{"{DEL}", {0, 83}}, Parsed{"\\.", {'.'}},
                    Parsed{"\\#", {'#'}}, Parsed{"\\s", {' '}}, Parsed{"12\\n{F1}\\e", {'1', '2', 13, 0, 59, 27}},
                    // A character above 127 is its 8-bit code, never a negative one.
                    Parsed{"\xe9", {0xe9}}));

class KeyFileCodes : public testing::TestWithParam<Parsed> {};

TEST_P(KeyFileCodes, GivesTheseCodes) {
    const auto codes = parse_key_script(GetParam().script, ScriptSource::file);
    ASSERT_TRUE(codes) << codes.reason();
    EXPECT_EQ(*codes, GetParam().codes);
}

// The commented format of a key file: blanks and line breaks lay it out, '#'
// comments to the end of the line, '.' is the key for "any key".
INSTANTIATE_TEST_SUITE_P(CommentedFormat, KeyFileCodes,
                         testing::Values(Parsed{"a\nb\r\n\\n", {'a', 'b', 13}}, Parsed{"a b\tc", {'a', 'b', 'c'}},
                                         Parsed{". .", {' ', ' '}}, Parsed{"# only a comment", {}},
                                         Parsed{"x   # the title: any key\n\\e # ESC", {'x', 27}},
                                         Parsed{"a# no line break after the comment", {'a'}},
                                         Parsed{"# a comment\r\nb", {'b'}}, Parsed{"\\. \\# \\s", {'.', '#', ' '}},
                                         Parsed{"0\\n 5\\n   # trades", {'0', 13, '5', 13}},
                                         Parsed{"{F1} # {unclosed", {0, 59}}));

TEST(KeyScript, OnTheCommandLineEveryCharacterIsAKey) {
    EXPECT_EQ(*parse_key_script("a\nb .#", ScriptSource::text), (std::vector<int>{'a', '\n', 'b', ' ', '.', '#'}));
}

struct Malformed {
    const char* script;
    const char* message;  // a part of the error message
};

class KeyScriptFaults : public testing::TestWithParam<Malformed> {};

TEST_P(KeyScriptFaults, AreRefusedWithAClearMessage) {
    // The source argument is left out, so these rows run with its default.
    const auto refused = parse_key_script(GetParam().script);
    EXPECT_FALSE(refused);
    EXPECT_THAT(refused.reason(), testing::HasSubstr(GetParam().message));
}

// Positions count from 1 and point at the opening brace: in "a{F11}" that is character 2. Key
// names are matched by case, which is why {up} fails although {UP} is a key.
INSTANTIATE_TEST_SUITE_P(Faults, KeyScriptFaults,
                         testing::Values(Malformed{"ab\\", "lone backslash"}, Malformed{"\\", "lone backslash"},
                                         Malformed{"a{F11}", "unknown key {F11} in key script at character 2"},
                                         Malformed{"{up}", "unknown key {up}"}, Malformed{"{}", "unknown key {}"},
                                         Malformed{"x{F1", "unclosed { in key script at character 2"},
                                         Malformed{"\\q", "unknown escape \\q"}));

}  // namespace

namespace {

namespace fs = std::filesystem;

// A key file is read in pieces of 64 KiB as the run takes its keys: an escape,
// a named key or a comment across the edge of a piece reads as in one piece,
// and a fault far in is refused before any key, at its place in the file.
class KeyFilePieces : public test_support::ScratchFolderTest {
protected:
    base::Result<std::vector<int>> read(const std::string& text) {
        std::ofstream(folder_ / "keys", std::ios::binary) << text;
        return platform::headless::read_key_file((folder_ / "keys").string());
    }
};

TEST_F(KeyFilePieces, ConstructsAcrossTheEdgeOfAPieceReadAsInOnePiece) {
    constexpr std::size_t piece = 64 * 1024;
    const std::string at_edge[] = {"\\e", "{F10}", "# a comment\n", "\\\\", "x"};
    for (std::size_t back = 0; back < 6; ++back) {
        for (const std::string& construct : at_edge) {
            SCOPED_TRACE(std::to_string(back) + " " + construct);
            std::string text(piece - back, '.');
            text += construct + "ab" + std::string(piece, ' ') + construct + "\\n";
            const auto whole = platform::headless::parse_key_script(text, platform::headless::ScriptSource::file);
            ASSERT_TRUE(whole) << whole.reason();
            const auto pieces = read(text);
            ASSERT_TRUE(pieces) << pieces.reason();
            EXPECT_EQ(*pieces, *whole);
        }
    }
}

TEST_F(KeyFilePieces, AFaultFarInIsRefusedWithItsPlace) {
    const std::string text = std::string(200000, '.') + "{F99}";
    const auto pieces = read(text);
    ASSERT_FALSE(pieces);
    EXPECT_THAT(pieces.reason(), testing::HasSubstr("unknown key {F99} in key script at character 200001"));
    EXPECT_THAT(read(std::string(100000, '.') + "\\").reason(), testing::HasSubstr("lone backslash"));
    EXPECT_THAT(read(std::string(100000, '.') + "{UP").reason(), testing::HasSubstr("unclosed { in key script"));
}

}  // namespace
