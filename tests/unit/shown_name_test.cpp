/*
 * Checks that shownName writes control characters, and bytes the current LC_CTYPE locale can't
 * decode, as \x and two uppercase hex digits, by running each name under a UTF-8 locale and then
 * under "C".
 */
#include "text/shown_name.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>

namespace {

struct NameCase {
    // A view with its own length, so that a name can hold a null byte.
    std::string_view name;
    const char* shownInUtf8;
    // Bytes above 0x7F are escaped one by one here: the two bytes of an é become \xC3\xA9.
    const char* shownInC;
};

TEST(ShownName, ControlCharactersAndUndecodableBytesAreEscaped) {
    const NameCase cases[] = {
        {"keys.txt", "keys.txt", "keys.txt"},
        {"a\nb", "a\\x0Ab", "a\\x0Ab"},
        {"\x1b[2J\x07", "\\x1B[2J\\x07", "\\x1B[2J\\x07"},
        {"tab\there\x7f", "tab\\x09here\\x7F", "tab\\x09here\\x7F"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac", "caf\\xC3\\xA9 \\xE2\\x82\\xAC"},
        {"\xc2\x9b" "31m", "\\xC2\\x9B31m", "\\xC2\\x9B31m"},  // CSI of the C1 set, in UTF-8
        {"\xff\x9b" "2J", "\\xFF\\x9B2J", "\\xFF\\x9B2J"},     // no characters of UTF-8 at all
        {"cut\xe2\x82", "cut\\xE2\\x82", "cut\\xE2\\x82"},
        {std::string_view("a\0b", 3), "a\\x00b", "a\\x00b"},  // a null character is one byte
    };
    for (const NameCase& c : cases) {
        // The locale is process-wide state, so it is set anew before each call; where C.UTF-8 is
        // not installed the test stops here.
        ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
        EXPECT_EQ(shownName(c.name), c.shownInUtf8) << testing::PrintToString(c.name);
        std::setlocale(LC_CTYPE, "C");
        EXPECT_EQ(shownName(c.name), c.shownInC) << testing::PrintToString(c.name);
    }
}

}  // namespace
