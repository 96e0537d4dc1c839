#include "batch/key_script.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>

namespace {

// Reads the script in the given locale and puts the locale back.
std::variant<std::string, KeyScriptError> readIn(const char* locale, std::string_view script) {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
    auto result = readKeyScript(script);
    std::setlocale(LC_CTYPE, previous.c_str());
    return result;
}

struct TypedCase {
    const char* locale;
    std::string_view script;
    std::string_view keys;
};

TEST(KeyScript, TypesWordsAndNamedKeys) {
    const TypedCase cases[] = {
        // The manual's notation, as printed.
        {"C", "F 100M Enter V 0.66 Enter 25+j25 Enter W", "F100M\rV0.66\r25+j25\rW"},
        {"C", "50+j25 Enter 75&-100 Enter +", "50+j25\r75&-100\r+"},
        {"C", "Esc Y", "\x1bY"},
        {"C", "50x Backspace Space", "50x\x7f "},
        // Blanks and line ends only separate; a file may end its lines either way.
        {"C", "  50+j25\t Enter\r\n\r\nP\rS\n", "50+j25\rPS"},
        // A comment is a whole line whose first non-blank is '#'; elsewhere '#' is a key.
        {"C", "# antenna load\n  # another\n50 Enter #", "50\r#"},
        {"C", "#", ""},
        {"C", "", ""},
        // Only the exact names are keys; anything else is typed letter by letter.
        {"C", "enter ENTER Enters", "enterENTEREnters"},
        // Text in the locale's encoding is typed as it is.
        {"C.UTF-8", "1k+10\xc2\xb5H Enter", "1k+10\xc2\xb5H\r"},
    };
    for (const TypedCase& c : cases) {
        const auto result = readIn(c.locale, c.script);
        ASSERT_TRUE(std::holds_alternative<std::string>(result)) << c.script;
        EXPECT_EQ(std::get<std::string>(result), c.keys) << c.script;
    }
}

struct RefusedCase {
    const char* locale;
    std::string_view script;
    std::size_t line;
    std::size_t column;
    std::string_view reason;
};

TEST(KeyScript, RefusesWhatCannotBeTypedWithItsPlace) {
    constexpr std::string_view control = "a control character";
    constexpr std::string_view undecodable = "a byte that is no character of the locale's character set";
    const RefusedCase cases[] = {
        {"C", "50+j25 Enter\n  P\x1b", 2, 4, control},
        {"C", std::string_view("50\0", 3), 1, 3, control},
        {"C", "W\x7f", 1, 2, control},
        {"C", "\x01", 1, 1, control},
        // Columns count characters, not bytes.
        {"C.UTF-8", "\xc2\xb5\xc2\xb5\x80", 1, 3, undecodable},
        {"C.UTF-8", "1\xc2\x85", 1, 2, control},
        {"C.UTF-8", "Enter \xe2\x84", 1, 7, undecodable},
        {"C", "50 \xe6", 1, 4, undecodable},
        // A comment line is not read as keys, so nothing in it is refused.
        {"C", "# \x01\xff\nP \x02", 2, 3, control},
        // Only an LF right after a CR joins it as one line end; one that opens the script is a line of its own.
        {"C", "\nE\x01", 2, 2, control},
        {"C", "E\r\n\n\x01", 3, 1, control},
        {"C", "E\r\rW\x01", 3, 2, control},
    };
    for (const RefusedCase& c : cases) {
        const auto result = readIn(c.locale, c.script);
        ASSERT_TRUE(std::holds_alternative<KeyScriptError>(result)) << c.script;
        const KeyScriptError& error = std::get<KeyScriptError>(result);
        EXPECT_EQ(error.line, c.line) << c.script;
        EXPECT_EQ(error.column, c.column) << c.script;
        EXPECT_EQ(error.reason, c.reason) << c.script;
    }
}

}  // namespace
