/*
 * Runs tables of typed texts through three functions: a test for digits and points only, one that
 * takes a multiplier letter off the end, and one that reads a number from the start of a text.
 * textToNumber gives a value for every text in its tables, 0 where it finds no number. Those
 * tables go through expectConversions, which compares the sign of a zero as well.
 */
#include "entry/typed_input.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

// An empty text and one with several points pass, since only the kind of character counts. A sign,
// a blank, an exponent or a multiplier letter fails.
TEST(NumericFieldTest, DigitsAndPointsOnly) {
    struct Case {
        const char* text;
        bool numeric;
    };
    const Case cases[] = {
        {"", true},     {"1.2.3", true}, {"0123456789", true}, {".", true},  {"-1", false},
        {"+5", false},  {"1 ", false},   {" 5", false},        {"1E3", false}, {"1K", false},
    };
    for (const Case& c : cases) EXPECT_EQ(isNumericField(c.text), c.numeric) << "'" << c.text << "'";
}

// Case matters for m: small m is 1e-3, capital M is 1e6. At most one letter is taken, so 1kk
// leaves 1k, and a lone k leaves an empty text with its 1e3.
TEST(PrefixMultiplierTest, StripsOneLetterFromTheEnd) {
    struct Case {
        const char* field;
        const char* rest;
        double multiplier;
    };
    const Case cases[] = {
        {"10n", "10", 1e-9},  {"10N", "10", 1e-9},   {"10m", "10", 1e-3},   {"10M", "10", 1e6},
        {"4u", "4", 1e-6},    {"4U", "4", 1e-6},     {"22p", "22", 1e-12},  {"22P", "22", 1e-12},
        {"3k", "3", 1e3},     {"3K", "3", 1e3},      {"2g", "2", 1e9},      {"2G", "2", 1e9},
        {"10", "10", 1},      {"1kk", "1k", 1e3},    {"5\xE6", "5\xE6", 1}, {"k", "", 1e3},
        {"7F", "7F", 1},      {"1.5E", "1.5E", 1},
    };
    for (const Case& c : cases) {
        // This is a copy because takePrefixMultiplier shortens the string it is given. The call
        // must come before the check of what is left.
        std::string field = c.field;
        EXPECT_EQ(takePrefixMultiplier(field), c.multiplier) << c.field;
        EXPECT_EQ(field, c.rest) << c.field;
    }
}

struct Conversion {
    std::string text;
    double value;
};

void expectConversions(const std::vector<Conversion>& cases) {
    for (const Conversion& c : cases) {
        const double value = textToNumber(c.text);
        // The failure text is cut to 40 characters, as some cases are a million long.
        EXPECT_EQ(value, c.value) << "'" << c.text.substr(0, 40) << "'";
        // 0 and -0 compare equal, so the sign bit needs a check of its own.
        EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << "'" << c.text.substr(0, 40) << "'";
    }
}

// Blanks are skipped even between digits, so 1 2 reads as 12, while a second point or an unknown
// character ends the number. E and D both start an exponent, which counts as 0 when it has no
// digits.
TEST(TextToNumberTest, ReadsTheNumberAtTheStart) {
    expectConversions({
        {"+7", 7},          {"-100", -100},     {"50", 50},         {" 1 2", 12},      {" 1 2.5", 12.5},
        {"1.5.3", 1.5},     {"1.2.3", 1.2},     {"1e3", 1000},      {"1 e 3", 1000},   {"2D-2", 0.02},
        {"2d+2", 200},      {"5E", 5},          {"5E-", 5},         {"12abc", 12},     {"1,5", 1},
        {"2+3", 2},         {"25%", 25},        {"0.000001", 1e-6}, {"- 4", -4},
        {"007", 7},         {".5", 0.5},        {"5.", 5},          {"4.7E-9", 4.7e-9}, {"1E23", 1e23},
        {"123.456", 123.456},
    });
}

// A minus sign is dropped when the result is zero. A second sign, as in --5, stops the reading
// before any digit.
TEST(TextToNumberTest, NoDigitsOrOnlyZerosGivePositiveZero) {
    expectConversions({
        {"", 0},   {".", 0},    {"-", 0},      {"+", 0},   {"&", 0},       {"abc", 0},  {"j25", 0},
        {"-j100", 0}, {"-0", 0}, {"--5", 0},   {"-0.000", 0}, {"E5", 0},  {"-0E99999", 0},
    });
}

// Leading zeros do not use up the eighteen digits. The last two texts give 1 because the power
// from the digits and the typed exponent cancel, 400 - 400 and -401 + 401; either one alone is
// outside the range of a double.
TEST(TextToNumberTest, KeepsEighteenDigitsAndTheMagnitude) {
    expectConversions({
        // A 20-digit integer keeps its size; its last two digits are dropped.
        {"12345678901234567890", 12345678901234567800.0},
        {"0.1234567890123456789999", 0.123456789012345678},
        {"000000000000000000000000001", 1},
        {"0.00000000000000000000000001", 1e-26},
        {"1" + std::string(400, '0') + "E-400", 1},
        {"." + std::string(400, '0') + "1E401", 1},
    });
}

// The smallest subnormal is about 4.94e-324. 3E-324 lies above half of it and rounds up to it,
// 2E-324 lies below half and gives 0.
TEST(TextToNumberTest, EdgesOfTheDoubleRange) {
    const double infinity = std::numeric_limits<double>::infinity();
    expectConversions({
        {"1.7976931348623157E308", std::numeric_limits<double>::max()},
        {"2.2250738585072014E-308", std::numeric_limits<double>::min()},
        {"4.9E-324", std::numeric_limits<double>::denorm_min()},
        {"1E-400", 0},
        // Too small for a double: +0, like every other text that gives zero.
        {"-1E-400", 0},
        {"1E309", infinity},
        {"-1E400", -infinity},
        {"1E99999", infinity},
        {"1E-99999", 0},
        // Each side of the largest double and of the smallest subnormal.
        {"1E308", 1e308},
        {"1.7976931348623158E308", std::numeric_limits<double>::max()},
        {"1.797693134862316E308", infinity},
        {"3E-324", std::numeric_limits<double>::denorm_min()},
        {"2E-324", 0},
        {"-3E-324", -std::numeric_limits<double>::denorm_min()},
        // Each side of the power past which no value is formed (400): 18 digits reach the range at
        // 10^-341, and 1 times 10^399 is far beyond it already.
        {"999999999999999999E-341", 2 * std::numeric_limits<double>::denorm_min()},
        {"999999999999999999E-400", 0},
        {"999999999999999999E-401", 0},
        {"1E399", infinity},
        {"1E400", infinity},
        {"1E401", infinity},
    });
}

// Digit counts and exponents far past the range must end as infinity or zero. In the last case a
// million sevens times 10^-32767 is still near 10^967233.
TEST(TextToNumberTest, VeryLongTextsStayFinite) {
    const double infinity = std::numeric_limits<double>::infinity();
    const std::string manyDigits(1'000'000, '7');
    const std::string manyZeros(1'000'000, '0');
    expectConversions({
        {manyDigits, infinity},
        {"-" + manyDigits, -infinity},
        {manyZeros, 0},
        {manyZeros + "E" + manyDigits, 0},
        {"." + manyZeros + "1", 0},
        {"1E" + manyDigits, infinity},
        {"1E-" + manyDigits, 0},
        // The exponent stops at 32767, while the digits before the point raise the power past it.
        {manyDigits + "E-32767", infinity},
    });
}

}  // namespace
