/*
 * Checks the text numberText gives for a double against tables of exact strings, which expectTexts
 * runs. The first character is the sign column, a blank or a minus, and a fraction has no zero
 * before its point. Up to sixteen digits or decimal places are written out; a number that needs
 * more takes a D exponent.
 */
#include "text/number_text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

struct Case {
    double value;
    std::string text;
};

void expectTexts(const std::vector<Case>& cases) {
    // The hexadecimal form tells apart values that print alike in short decimal, such as 0.3 and
    // 0.1 + 0.2.
    for (const Case& c : cases) EXPECT_EQ(numberText(c.value), c.text) << std::hexfloat << c.value;
}

// 1e15 needs sixteen digits and is written out, 1e16 needs seventeen and is not. Likewise 1.25e-15
// needs seventeen places and takes the exponent, although the smaller 1e-16 does not.
TEST(NumberTextTest, WorkedExamples) {
    expectTexts({
        {2, " 2"},
        {0.5, " .5"},
        {1.5, " 1.5"},
        {1000, " 1000"},
        {0.001, " .001"},
        {123.456, " 123.456"},
        {0.1, " .1"},
        {1e15, " 1" + std::string(15, '0')},
        {1e16, " 1D+16"},
        {12345678901234567.0, " 1.234567890123457D+16"},
        {1e-16, " ." + std::string(15, '0') + "1"},
        {1e-17, " 1D-17"},
        {1.25e-15, " 1.25D-15"},
        {1e100, " 1D+100"},
        {-2.5, "-2.5"},
    });
}

TEST(NumberTextTest, SixteenDigitsRoundedToNearest) {
    expectTexts({
        {0, " 0"},
        {-0.0, " 0"},
        {0.1 + 0.2, " .3"},
        {2.0 / 3, " .6666666666666666"},
        {1234567890123456.0, " 1234567890123456"},
        {9999999999999998.0, " 9999999999999998"},
        {1 - 0x1p-53, " .9999999999999999"},
        // 1E23 is held as 99999999999999991611392.
        {1e23, " 9.999999999999999D+22"},
        {0.1234567890123456, " .1234567890123456"},
        {-1e-16, "-." + std::string(15, '0') + "1"},
        {1.5e-16, " 1.5D-16"},
        {123456789012345680.0, " 1.234567890123457D+17"},
        {-1e-100, "-1D-100"},
        {std::numeric_limits<double>::max(), " 1.797693134862316D+308"},
        {std::numeric_limits<double>::denorm_min(), " 4.940656458412465D-324"},
    });
}

TEST(NumberTextTest, NonFiniteValuesGiveAShortText) {
    expectTexts({
        {std::numeric_limits<double>::infinity(), " INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
        {std::numeric_limits<double>::quiet_NaN(), " NAN"},
    });
}

}  // namespace
