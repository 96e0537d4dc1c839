#include "touchstone/touchstone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

namespace {

using Complex = std::complex<long double>;

// Unwraps a result that should have succeeded. An error is recorded as a non-fatal failure with
// the reader's own line and reason, and the empty list then makes the caller's ASSERT_EQ on the
// size stop the test before it indexes loads[0].
std::vector<MeasuredLoad> loadsOf(const std::variant<std::vector<MeasuredLoad>, TouchstoneError>& read) {
    if (const auto* fault = std::get_if<TouchstoneError>(&read)) {
        ADD_FAILURE() << "line " << fault->line << ": " << fault->reason;
        return {};
    }
    return std::get<std::vector<MeasuredLoad>>(read);
}

// The tolerance grows with the modulus of z, and the 1 keeps it from vanishing at zero: 0 - j100
// is held to about 1e-7 ohms, a short circuit to 1e-9. The reader must deliver series form, since
// the two parts are compared as R and X.
void expectImpedance(const MeasuredLoad& load, double frequency, Complex z, const std::string& context) {
    EXPECT_DOUBLE_EQ(load.frequency, frequency) << context;
    EXPECT_NEAR(load.impedance.resistance, static_cast<double>(z.real()), 1e-9 * (1 + std::abs(z))) << context;
    EXPECT_NEAR(load.impedance.reactance, static_cast<double>(z.imag()), 1e-9 * (1 + std::abs(z))) << context;
    EXPECT_EQ(load.impedance.form, Form::series) << context;
}

// The magnitude must not be negative, as std::polar does not define that case; a negative dB value
// is turned into a ratio before it gets here.
Complex polarDegrees(long double magnitude, long double degrees) {
    return std::polar(magnitude, degrees * std::numbers::pi_v<long double> / 180);
}

// Each unit, parameter and number format, against the impedance worked out here from the file's numbers.
TEST(TouchstoneReader, EveryUnitParameterAndFormat) {
    struct Case {
        const char* text;
        double frequency;
        Complex z;
    };
    // A long double because the operators of std::complex want a scalar of exactly its value type.
    // In the first case, 0.5 at 90 degrees gives (1 + j0.5) / (1 - j0.5) = 0.6 + j0.8, so 30 + j40
    // ohms.
    const long double r = 50;
    const Case cases[] = {
        {"# GHz S MA R 50\n1.5 0.5 90\n", 1.5e9, r * (1.0L + polarDegrees(0.5, 90)) / (1.0L - polarDegrees(0.5, 90))},
        {"# MHz S DB R 50\n14.2 -6 -45\n", 14.2e6,
         r * (1.0L + polarDegrees(std::pow(10.0L, -6.0L / 20), -45)) / (1.0L - polarDegrees(std::pow(10.0L, -6.0L / 20), -45))},
        {"# kHz S RI R 75\n500 0.2 -0.1\n", 5e5, 75.0L * (1.0L + Complex{0.2, -0.1}) / (1.0L - Complex{0.2, -0.1})},
        {"# Hz Z RI R 50\n1000 0.5 0.25\n", 1000, Complex{25, 12.5}},               // version 1: normalized to R
        {"# Hz Y RI R 50\n1000 2 0\n", 1000, Complex{25, 0}},                        // y = 2: 50 / 2
        {"# hz z ma r 100\n10 1 -90\n", 10, Complex{0, -100}},                       // case does not matter
    };
    for (const Case& c : cases) {
        const auto loads = loadsOf(readTouchstone(c.text));
        ASSERT_EQ(loads.size(), 1u) << c.text;
        expectImpedance(loads[0], c.frequency, c.z, c.text);
    }
}

// No option line, or one with parts left out: GHz, S, MA and R 50.
TEST(TouchstoneReader, DefaultsOfTheOptionLine) {
    const Complex s = polarDegrees(0.3, 30);
    const Complex z = 50.0L * (1.0L + s) / (1.0L - s);
    // All four texts must mean the same load at 1 GHz. The bare # leaves out everything, and the
    // last two name some of the options, so a default has to hold for one part independently of
    // the others.
    for (const char* text : {"1 0.3 30\n", "#\n1 0.3 30\n", "# S\n1 0.3 30\n", "# GHz MA\n1 0.3 30\n"}) {
        const auto loads = loadsOf(readTouchstone(text));
        ASSERT_EQ(loads.size(), 1u) << text;
        expectImpedance(loads[0], 1e9, z, text);
    }
}

// Comments, blank lines, Windows line ends, tabs, signs and exponents; a second option line before the
// data does not count.
TEST(TouchstoneReader, CommentsBlankLinesAndLineEnds) {
    const std::string text =
        "! measured on the bench\r\n"
        "\r\n"
        "# MHz S RI R 50 ! the options\r\n"
        "# GHz Z MA R 75\r\n"
        "   ! indented comment\r\n"
        "14.0\t+0.1  -2e-1\r\n"
        "14.1 1E-1 0.2 ! a value's comment\r\n"
        "\r\n";
    const auto loads = loadsOf(readTouchstone(text));
    ASSERT_EQ(loads.size(), 2u);
    expectImpedance(loads[0], 14e6, 50.0L * (1.0L + Complex{0.1, -0.2}) / (1.0L - Complex{0.1, -0.2}), "first");
    expectImpedance(loads[1], 14.1e6, 50.0L * (1.0L + Complex{0.1, 0.2}) / (1.0L - Complex{0.1, 0.2}), "second");
}

// Version 2: Z and Y are in ohms and siemens, not normalized; [Reference] sets R.
TEST(TouchstoneReader, VersionTwoFiles) {
    // Neither the 50 of the option line nor the 75 of [Reference] may scale these values: 30 -40
    // is 30 - j40 ohms as it stands, where a version 1 file would multiply it by R.
    const std::string text =
        "! a version 2 file\n"
        "[Version] 2.0\n"
        "# MHz Z RI R 50\n"
        "[Number of Ports] 1\n"
        "[Number of Frequencies] 2\n"
        "[Reference] 75\n"
        "[Network Data]\n"
        "10 30 -40\n"
        "20 25 0\n"
        "[End]\n";
    const auto loads = loadsOf(readTouchstone(text));
    ASSERT_EQ(loads.size(), 2u);
    expectImpedance(loads[0], 10e6, Complex{30, -40}, "Z in ohms");
    expectImpedance(loads[1], 20e6, Complex{25, 0}, "Z in ohms");

    // The two values of R disagree on purpose: a reflection of 0.5 gives 225 ohms against 75 but
    // 150 against 50. The line inside the information block is no valid data or keyword and must
    // be skipped.
    const std::string sParameters =
        "[Version] 2.0\n# GHz S MA R 50\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Reference] 75\n"
        "[Begin Information]\nanything at all\n[End Information]\n[Network Data]\n1 0.5 0\n[End]\n";
    const auto s = loadsOf(readTouchstone(sParameters));
    ASSERT_EQ(s.size(), 1u);
    expectImpedance(s[0], 1e9, Complex{225, 0}, "S against the [Reference]");  // 75 * 1.5 / 0.5

    // With no R given, a reader that still normalized would show itself: 1 / 0.02 is 50 ohms,
    // while 50 / 0.02 would be 2500.
    const auto y = loadsOf(readTouchstone("[Version] 2.0\n# Hz Y RI\n[Number of Ports] 1\n[Number of Frequencies] 1\n"
                                           "[Network Data]\n5 0.02 0\n[End]\n"));
    ASSERT_EQ(y.size(), 1u);
    expectImpedance(y[0], 5, Complex{50, 0}, "Y in siemens");
}

// Each kind of malformed file, refused at the line where it shows.
TEST(TouchstoneReader, MalformedFilesAreRefusedWithTheirLine) {
    struct Case {
        const char* text;
        std::size_t line;
        const char* reason;  // the start of it
    };
    const Case cases[] = {
        {"# MHz S MA R 50\n14 0.5\n", 2, "a one-port data line holds"},
        {"# MHz S MA R 50\n14 0.5 1 2 3\n", 2, "a one-port data line holds"},
        {"# MHz S MA R 50\n14 0.5 x\n", 2, "not a number"},
        {"# MHz S MA R 50\n14 0.5 nan\n", 2, "not a number"},
        {"# MHz S MA R 50\n14 0.5 1e999\n", 2, "not a number"},
        {"# MHz S MA R 50\n14 0.5 +-1\n", 2, "not a number"},
        {"# MHz S MA R 50\n14 0.5 -+1\n", 2, "not a number"},
        {"# MHz S MA R 50\n14 0.5 1e400\n", 2, "not a number"},
        {"# MHz S MA R 50\n14 0.5 0\n# GHz S MA R 50\n15 0.5 0\n", 3, "an option line after a data line"},
        {"# MHz S MA R 50\n14 0.5 0\n# MHz S MA R 50\n", 3, "an option line after a data line"},
        {"# Hz S MA R 50\n0.001 0.5 0\n", 2, "a frequency outside"},
        {"# Hz S MA R 50\n0 0.5 0\n0.5 0.5 0\n", 3, "a frequency outside"},
        {"[Version] 2.2\n", 1, "a version this reader does not know (it reads 1, 2.0 and 2.1)"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF# MHz S MA R 50\n14 0.5 0\n", 1, "a one-port data line holds"},  // one mark only
        {"# MHz S MA R 50\n14 0.5 0\n13 0.5 0\n", 3, "a frequency that does not rise"},
        {"# MHz S MA R 50\n14 0.5 0\n14 0.5 0\n", 3, "a frequency that does not rise"},
        {"# MHz S MA R 50\n-1 0.5 0\n", 2, "a frequency outside"},
        {"# GHz S MA R 50\n1000 0.5 0\n", 2, "a frequency outside"},
        {"# MHz Q MA R 50\n14 0.5 0\n", 1, "an unknown option"},
        {"# MHz H MA R 50\n14 0.5 0\n", 1, "H and G parameters"},
        {"# MHz S MA R\n14 0.5 0\n", 1, "R must be followed"},
        {"# MHz S MA R -5\n14 0.5 0\n", 1, "R must be followed"},
        {"# MHz S MA R 50\n", 1, "no data"},
        {"! only a comment\n", 1, "no data"},
        {"", 1, "no data"},
        {"# MHz S MA R 50\n[Number of Ports] 1\n", 2, "a keyword in a file of version 1"},
        {"# MHz S MA R 50\n[Version] 2.0\n", 2, "[Version] must come first"},
        {"[Version] 3.0\n", 1, "a version this reader does not know"},
        {"[Version] 2.0\n[Number of Ports] 2\n", 2, "not a one-port file"},
        {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 1\n[Network Data]\n1 0 0\n", 5,
         "a file of version 2 without [End]"},
        {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 2\n[Network Data]\n1 0 0\n[End]\n", 6,
         "[Number of Frequencies] says 2"},
        {"[Version] 2.0\n[Number of Ports] 1\n[Number of Frequencies] 1\n1 0 0\n", 4, "data before [Network Data]"},
        {"[Version] 2.0\n[Network Data]\n", 2, "[Network Data] before [Number of Ports]"},
        {"[Version] 2.0\n[Number of Ports] 1\n[Noise Data]\n", 3, "noise and mixed-mode"},
        {"[Version] 2.0\n[Frobnicate] 1\n", 2, "an unknown keyword"},
        {"[Version] 2.0\n[Number of Frequencies] 1e37\n", 2, "not a number of frequencies"},
        {"[Version] 2.0\n[Number of Frequencies] 2.5\n", 2, "not a number of frequencies"},
        {"[Version] 2.0\n[Number of Ports 1\n", 2, "a keyword without"},
    };
    for (const Case& c : cases) {
        const auto read = readTouchstone(c.text);
        const auto* fault = std::get_if<TouchstoneError>(&read);
        ASSERT_NE(fault, nullptr) << c.text;
        EXPECT_EQ(fault->line, c.line) << c.text << fault->reason;
        EXPECT_EQ(fault->reason.rfind(c.reason, 0), 0u) << c.text << " said " << fault->reason;
    }
}

// What the writer writes, the reader reads back as the same impedances, to the last digits of a double.
TEST(TouchstoneWriter, ReadsBackValueByValue) {
    // The frequencies have to rise, or the reader would refuse the text. The parallel point is 20
    // - j35 in disguise: 20² + 35² = 1625, and 1625 / 20 = 81.25, 1625 / -35 = -46.43.
    const std::vector<LoadToWrite> points = {
        {14e6, {20, -35, Form::series}},
        {14.175e6, {50, 0, Form::series}},
        {14.35e6, {81.25, -46.428571428571431, Form::parallel}},  // written through its series form
        {15e6, {1e-3, 1e4, Form::series}},
        {16e6, {}},  // the empty register: a short circuit
    };
    // The reference changes the numbers in the text but must cancel out on reading, so both rounds
    // expect the same impedances.
    for (const double z0 : {50.0, 75.0}) {
        const std::string text = touchstoneText(points, z0, "test");
        // The search for the line end starts at the #, which skips the one after the title; what
        // is compared is the first two lines without the final line end.
        EXPECT_EQ(text.substr(0, text.find('\n', text.find('#'))), "! test\n# Hz S RI R " + std::string(z0 == 50 ? "50" : "75"));
        const auto loads = loadsOf(readTouchstone(text));
        ASSERT_EQ(loads.size(), points.size());
        const Complex expected[] = {{20, -35}, {50, 0}, {20, -35}, {1e-3, 1e4}, {0, 0}};
        for (std::size_t i = 0; i < points.size(); ++i) {
            // Compared exactly, unlike the impedances: the text is in Hz, so no unit factor may
            // disturb the value.
            EXPECT_EQ(loads[i].frequency, points[i].frequency);
            EXPECT_NEAR(loads[i].impedance.resistance, static_cast<double>(expected[i].real()), 1e-9 * (1 + std::abs(expected[i])));
            EXPECT_NEAR(loads[i].impedance.reactance, static_cast<double>(expected[i].imag()), 1e-9 * (1 + std::abs(expected[i])));
        }
    }
}

// What no passive load gives is read as the file gives it and marked with its line: |S| > 1 (or a
// negative Z) as a negative resistance, S = 1 at any multiple of 360 degrees (or Y = 0) as an open
// through the division floor. Angles that are whole multiples of 360 or 90 degrees are exact.
TEST(TouchstoneReader, WhatNoPassiveLoadGivesIsReadAsItIsAndMarked) {
    const long double floor = 1e-15f;
    struct Case {
        const char* data;  // after "# MHz <options> R 50" and a comment line
        const char* options;
        Complex z;
        LoadWarning warning;
    };
    const Case cases[] = {
        {"14 1.01 0", "S MA", 50.0L * 2.01L / -0.01L, LoadWarning::negativeResistance},
        {"14 1.2 180", "S MA", 50.0L * -0.2L / 2.2L, LoadWarning::negativeResistance},
        {"14 -1 0.5", "Z RI", {-50, 25}, LoadWarning::negativeResistance},
        {"14 1 0", "S RI", {100 / floor, 0}, LoadWarning::open},
        {"14 1 360", "S MA", {100 / floor, 0}, LoadWarning::open},
        {"14 1 -360", "S MA", {100 / floor, 0}, LoadWarning::open},
        {"14 0 720", "S DB", {100 / floor, 0}, LoadWarning::open},
        {"14 0 0", "Y RI", {50 / floor, 0}, LoadWarning::open},
        {"14 0.5 360", "S MA", {150, 0}, LoadWarning::none},
        {"14 0.5 -720", "S MA", {150, 0}, LoadWarning::none},
        {"14 0.5 90", "S MA", {30, 40}, LoadWarning::none},
        {"14 0.5 -270", "S MA", {30, 40}, LoadWarning::none},
        {"14 0.5 180", "S MA", {50.0L / 3, 0}, LoadWarning::none},
    };
    for (const Case& c : cases) {
        const std::string text = std::string("# MHz ") + c.options + " R 50\n! a comment\n" + c.data + "\n";
        SCOPED_TRACE(text);
        const auto loads = loadsOf(readTouchstone(text));
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_EQ(loads[0].line, 3u);
        EXPECT_EQ(loads[0].warning, c.warning);
        const long double size = std::abs(c.z);
        EXPECT_NEAR(loads[0].impedance.resistance, static_cast<double>(c.z.real()), 1e-13 * size);
        EXPECT_NEAR(loads[0].impedance.reactance, static_cast<double>(c.z.imag()), 1e-13 * size);
    }
}

// The numbers of a data line at their edges: a byte-order mark before the first line, a value below the
// double range read as 0, subnormals and explicit signs as they are.
TEST(TouchstoneReader, NumbersAtTheirEdges) {
    struct Case {
        const char* text;
        double resistance, reactance;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF# Hz Z RI R 1\n5 30 -40\n", 30, -40},
        {"\xEF\xBB\xBF" "5 0.5 0\n", 150, 0},  // the defaults: GHz, S, MA, R 50
        {"# Hz Z RI R 1\n5 1e-400 -1e-999\n", 0, 0},
        {"# Hz Z RI R 1\n5 +1e-320 2\n", 1e-320, 2},
        {"# Hz Z RI R 1\n5 +7 -2\n", 7, -2},
        {"# Hz Z RI R 1\n1 30 -40\n", 30, -40},  // 1 Hz, the lowest frequency above 0 the status line shows
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto loads = loadsOf(readTouchstone(c.text));
        ASSERT_EQ(loads.size(), 1u);
        EXPECT_DOUBLE_EQ(loads[0].impedance.resistance, c.resistance);
        EXPECT_DOUBLE_EQ(loads[0].impedance.reactance, c.reactance);
        EXPECT_FALSE(std::signbit(loads[0].impedance.resistance)) << "no -0";
    }
}

// An angle is read modulo 360 degrees: 1, 361 and -359 are one angle, and not that of 0 degrees.
TEST(TouchstoneReader, AnglesAreReadModulo360) {
    const auto loadAt = [](const char* degrees) {
        const auto loads = loadsOf(readTouchstone(std::string("# Hz S MA R 50\n5 0.5 ") + degrees + "\n"));
        EXPECT_EQ(loads.size(), 1u) << degrees;
        return loads.empty() ? ImpedanceRegister{} : loads[0].impedance;
    };
    const std::complex<double> s = std::polar(0.5, std::numbers::pi / 180);
    const std::complex<double> z = 50.0 * (1.0 + s) / (1.0 - s);
    for (const char* degrees : {"1", "361", "-359"}) {
        const ImpedanceRegister load = loadAt(degrees);
        EXPECT_NEAR(load.resistance, z.real(), 1e-12 * std::abs(z)) << degrees;
        EXPECT_NEAR(load.reactance, z.imag(), 1e-12 * std::abs(z)) << degrees;
    }
    EXPECT_EQ(loadAt("0").reactance, 0);
}

// Impedances that S cannot hold (so far from Z0 that S rounds to 1, or to -1) are written as Z
// normalized to Z0, and every one reads back to its own last digits; ordinary ones keep S.
TEST(TouchstoneWriter, ReadsBackEveryImpedanceTheRegistersHold) {
    const std::vector<LoadToWrite> points = {
        {1e6, {0, 1e18, Form::series}},    {2e6, {1e18, 0, Form::series}},   {3e6, {1e300, -1e300, Form::series}},
        {4e6, {1e-300, 1e17, Form::series}}, {5e6, {50, 1e12, Form::series}}, {6e6, {1e-9, 1e-12, Form::series}},
        {7e6, {20, -35, Form::series}},    {8e6, {3e3, 1e20, Form::parallel}}, {9e6, {1e307, 1e307, Form::series}},
        {10e6, {1.7976931348623157e308, -1.7976931348623157e308, Form::series}},
    };
    const std::string text = touchstoneText(points, 50, "test");
    EXPECT_NE(text.find("\n# Hz Z RI R 50\n"), std::string::npos) << text;
    const auto loads = loadsOf(readTouchstone(text));
    ASSERT_EQ(loads.size(), points.size());
    for (std::size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(text.substr(0, 200) + "... point " + std::to_string(i + 1));
        ImpedanceRegister z = points[i].impedance;
        if (z.form == Form::parallel) {
            const long double r = z.resistance, x = z.reactance, d = r * r + x * x;
            z = {static_cast<double>(r * x * x / d), static_cast<double>(r * r * x / d), Form::series};
        }
        EXPECT_NEAR(loads[i].impedance.resistance, z.resistance, 2.3e-16 * std::fabs(z.resistance));
        EXPECT_NEAR(loads[i].impedance.reactance, z.reactance, 2.3e-16 * std::fabs(z.reactance));
        EXPECT_EQ(loads[i].warning, LoadWarning::none);
    }
}

}  // namespace
