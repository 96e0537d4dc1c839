/*
 * Checks how numbers become fixed-width text, comparing whole strings, blanks included.
 * formatTemplate fills the # and & fields of a template with numbers and strings; engineeringText
 * scales a number to a unit and appends the unit's letter or a blank. A number too wide for its
 * field is marked with % and written out, or given an exponent after a D when it is far too wide.
 * The engineering results have the shape of " ###.###" for positive numbers and "+###.###" for
 * negative ones, so both groups of tests show the same overflow rules.
 */
#include "text/fixed_format.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace {

constexpr double infinity = std::numeric_limits<double>::infinity();

struct EngineeringCase {
    double value;
    std::string text;
};

void expectEngineering(const std::vector<EngineeringCase>& cases) {
    for (const EngineeringCase& c : cases) {
        // Hexfloat prints the exact double on a failure, which tells apart values next to an edge.
        EXPECT_EQ(engineeringText(c.value), c.text) << std::hexfloat << c.value;
    }
}

// 0.001 is still counted in the next smaller unit, which gives 1000.000 and the overflow mark;
// 1e-6 and 1e-9 behave alike. The step to k comes early instead: 999.995 is already taken as
// 0.999995k and rounds to 1.000k, while 999.99 stays as it is.
TEST(EngineeringTextTest, ShownValues) {
    expectEngineering({
        {0, "   0.000 "},
        {1, "   1.000 "},
        {50, "  50.000 "},
        {-50, " -50.000 "},
        {1500, "   1.500k"},
        {-1500, "  -1.500k"},
        {0.5, " 500.000m"},
        {-0.5, "-500.000m"},
        {2.5e-7, " 250.000n"},
        {1e-13, "   0.100p"},
        {2.2e-16, "   0.000p"},
        {-1e-16, "  -0.000p"},
        {999999012864, " 999.999G"},
        {999.995, "   1.000k"},
        {999.99, " 999.990 "},
        {0.001, " %1000.000\xE6"},
        {1e-6, " %1000.000n"},
        {1e-9, " %1000.000p"},
        {1e12, " %1000.000G"},
    });
}

// Negative zero loses its sign, but the smallest negative number keeps it. G is the largest unit,
// so 1e15 is 1000000 G, seven digits for three positions, and is still written out. 1e20 is 1e11 G
// and needs the exponent.
TEST(EngineeringTextTest, EdgesOfTheRange) {
    expectEngineering({
        {-0.0, "   0.000 "},
        {4.7e-6, "   4.700\xE6"},
        {-3.3e-3, "  -3.300m"},
        {2.2e6, "   2.200M"},
        {std::numeric_limits<double>::denorm_min(), "   0.000p"},
        {-std::numeric_limits<double>::denorm_min(), "  -0.000p"},
        {1e15, " %1000000.000G"},
        {1e20, " % 10.000D+10G"},
        {9.9999999637e16, " %100.000D+06G"},  // about what P makes of 10 + j0
        {-1e300, "%-100.000D+289G"},
        {std::numeric_limits<double>::max(), " % 17.977D+298G"},
    });
}

// The place of the unit stays blank, where huge finite numbers have a G.
TEST(EngineeringTextTest, NonFiniteValuesAreMarkedAsOverflow) {
    expectEngineering({
        {infinity, " %INF "},
        {-infinity, "%-INF "},
        {std::numeric_limits<double>::quiet_NaN(), " %NAN "},
    });
}

struct TemplateCase {
    const char* pattern;
    double value;
    std::string text;
};

void expectTemplates(const std::vector<TemplateCase>& cases) {
    for (const TemplateCase& c : cases) {
        // Each pattern has a single field, so one item is enough. The quotes in the message make
        // leading blanks visible.
        EXPECT_EQ(formatTemplate(c.pattern, {c.value}), c.text) << "'" << c.pattern << "' " << c.value;
    }
}

// Without a + in the template a minus uses up one # position: -5.3 fits ##.#, but -12.3 is one too
// wide. Halves round up, so 0.25 gives 0.3 and not the 0.2 of round-to-even.
TEST(FormatTemplateTest, TemplatesOfTheScreen) {
    expectTemplates({
        {"Z=####\xEA", 50, "Z=  50\xEA"},
        {"Z=####\xEA", 75.5, "Z=  76\xEA"},
        {"V=#.###", 1, "V=1.000"},
        {"V=#.###", 0.66, "V=0.660"},
        {" Q = ###.# ", 0.25, " Q =   0.3 "},
        {" Q = ###.# ", 999.9, " Q = 999.9 "},
        {"For Z0=###", 1000, "For Z0=%1000"},
        {"##.#", -5.3, "-5.3"},
        {"##.#", -12.3, "%-12.3"},
        {"VSWR = ##.##", 1.5, "VSWR =  1.50"},
        {"  Return loss = ##.#dB", 13.98, "  Return loss = 14.0dB"},
    });
}

// 0.1 + 0.2 is 0.30000000000000004, whose last digit is the 17th and is dropped before the field
// is filled, so even seventeen decimals show only zeros after the 3.
TEST(FormatTemplateTest, RoundingOnTheDecimalDigits) {
    expectTemplates({
        // 2.0005 is held as 2.000499999999999989...; its 16 digits end in 5, which rounds up.
        {" ###.###", 2.0005, "   2.001"},
        {" ###.###", 0.0005, "   0.001"},
        {" ###.###", 0.0004, "   0.000"},
        {"#.###", 1.0005, "1.001"},
        {"###.###", 999.9995, "%1000.000"},
        {"###.###", 999.9994, "999.999"},
        {"###", 0.5, "  1"},
        {"###", 0.4, "  0"},
        // Half up on the 16th digit: the round-to-even of printf would give ...456.
        {"################", 1234567890123456.5, "1234567890123457"},
        {"#################", 0.1 + 0.2, "                0"},
        {"#.#################", 0.1 + 0.2, "0.30000000000000000"},
    });
}

// A minus survives rounding to zero. The zero before the point gives way when the sign needs its
// position, as in -.0 for #.#. A + directly before a # belongs to the field; the one in a+b= is
// plain text.
TEST(FormatTemplateTest, SignsAndTheZeroBeforeThePoint) {
    expectTemplates({
        {"##.#", -0.0, " 0.0"},
        {"##.#", -0.04, "-0.0"},
        {"#.#", -0.04, "-.0"},
        {"#.#", 0.04, "0.0"},
        {"+##.#", 5.3, " +5.3"},
        {"+##.#", 0, " +0.0"},
        {"+###.###", -0.5, "  -0.500"},
        {"+##", 12, "+12"},
        {"+##", 123, "%+123"},
        {"a+b=##", 7, "a+b= 7"},
    });
}

// 123456 has six digits for the two positions of ##, four too many, and is still written out.
TEST(FormatTemplateTest, OverflowByOneToFourPositions) {
    expectTemplates({
        {"##.#", 999.94, "%999.9"},
        {"##.#", 123456, "%123456.0"},
        {"###", -1234, "%-1234"},
        {"+###.###", 12345.6789, "%+12345.679"},
    });
}

// 12345678.9 has eight digits for ###, five too many, so it gets an exponent. Without a + one
// position is kept for the sign, which leaves two digits, 12.346; with a + all three hold digits,
// 123.457. A lone # still holds a digit, as in 1.23D+06.
TEST(FormatTemplateTest, ExponentialOverflow) {
    expectTemplates({
        {" ###.###", 12345678.9, " % 12.346D+06"},
        {"+###.###", -12345678.9, "%-123.457D+05"},
        // A mantissa that rounds up to 100.000 keeps it, in the positions of the field, and the power.
        {"###.###", 99999999.9, "%100.000D+06"},
        {" ###.###", 99999999.6, " %100.000D+06"},
        {"+###.###", 999999999.6, "%+1000.000D+06"},  // with the sign, one wider than the field
        {"+###.###", -99999999.6, "%-1000.000D+05"},
        {"##", 99999999, "%10D+07"},
        {"###.###", 1e100, "% 10.000D+99"},
        {"###.###", 1e101, "% 10.000D+100"},
        {"###.###", -1e101, "%-10.000D+100"},
        {"#.##", 1234567, "%1.23D+06"},
        {"##", 1e7, "% 1D+07"},
        {"###", 12345678.5, "% 12D+06"},
    });
}

// The + of a template is written before INF as it is before a number, but the decimals of the
// field are left out.
TEST(FormatTemplateTest, NonFiniteNumbersAreMarkedAsOverflow) {
    expectTemplates({
        {"###.###", infinity, "%INF"},
        {"###.###", -infinity, "%-INF"},
        {"+###.###", infinity, "%+INF"},
        {"###.###", std::numeric_limits<double>::quiet_NaN(), "%NAN"},
    });
}

TEST(FormatTemplateTest, FieldsTakeTheItemsInOrder) {
    // An & takes its whole string without padding, and an empty string adds nothing, which leaves
    // two blanks before the exclamation mark.
    EXPECT_EQ(formatTemplate("F=###.#&Hz", {12.25, std::string("k")}), "F= 12.3kHz");
    EXPECT_EQ(formatTemplate("& ##.# & !", {std::string("a b"), 1.0, std::string("")}), "a b  1.0  !");
    EXPECT_EQ(formatTemplate("no fields", {}), "no fields");
    // A field without an item of its kind ends the text.
    EXPECT_EQ(formatTemplate("A=## B=##", {1.0}), "A= 1 B=");
    // The 2.0 would suit the ##, but the & comes first and finds no string, so the text stops
    // there.
    EXPECT_EQ(formatTemplate("A=& B=##", {2.0}), "A=");
}

}  // namespace
