#include "core/transmission_line.h"

#include <cmath>
#include <limits>
#include <span>

#include <gtest/gtest.h>

#include "core/constants.h"

namespace {

Settings settingsAt(double frequency, double velocityFactor) {
    Settings settings;
    settings.frequency = frequency;
    settings.velocityFactor = velocityFactor;
    return settings;
}

TEST(TransmissionLine, LengthsAboveOneAreMillimetres) {
    const Settings startUp;
    EXPECT_EQ(lengthInWavelengths(1, startUp), 1);
    EXPECT_EQ(lengthInWavelengths(0.25, startUp), 0.25);
    EXPECT_EQ(lengthInWavelengths(1.5, startUp), 1.5 / 299800002560.0);
    EXPECT_NEAR(lengthInWavelengths(100, settingsAt(100e6, 0.66)), 0.050539, 1e-6);
    EXPECT_NEAR(lengthInWavelengths(750, settingsAt(100e6, 1)), 0.250167, 1e-6);
}

struct LengthTestCase {
    double wavelengths;
    bool wholeHalfWave;
    bool oddQuarterWave;
};

TEST(TransmissionLine, HalfAndQuarterWaveTestsCatchOnlyJustAboveAWholeNumber) {
    const LengthTestCase cases[] = {
        {0, true, false},          {0.5, true, false},       {1, true, false},
        {0.5000004, true, false},  {0.4999995, false, false}, {0.25, false, true},
        {0.75, false, true},       {0.2500004, false, true},  {0.2499995, false, false},
        {0.125, false, false},     {0.250167, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wavelengths);
        EXPECT_EQ(isWholeHalfWavelength(c.wavelengths), c.wholeHalfWave);
        EXPECT_EQ(isOddQuarterWavelength(c.wavelengths), c.oddQuarterWave);
    }
}

// Exactly the tolerance above a whole number: not a half wave (the test is strict), but a quarter wave
// (the test includes its edge). The lengths are exact, and so are twice them and the quarter-wave shift.
TEST(TransmissionLine, ToleranceEdgeIsOpenForHalfWavesAndClosedForQuarterWaves) {
    const double halfTolerance = negligibleMagnitude / 2;
    const LengthTestCase cases[] = {
        {std::nextafter(halfTolerance, 0.0), true, false},
        {halfTolerance, false, false},
        {0.25 + halfTolerance, false, true},
        {std::nextafter(0.25 + halfTolerance, 1.0), false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wavelengths);
        EXPECT_EQ(isWholeHalfWavelength(c.wavelengths), c.wholeHalfWave);
        EXPECT_EQ(isOddQuarterWavelength(c.wavelengths), c.oddQuarterWave);
    }
}

TEST(TransmissionLine, MillimetresAtOneHertzAreAlmostNoLine) {
    const Settings startUp;
    EXPECT_TRUE(isWholeHalfWavelength(lengthInWavelengths(149900, startUp)));
    EXPECT_FALSE(isWholeHalfWavelength(lengthInWavelengths(150000, startUp)));
}

struct LineCase {
    ImpedanceRegister load;
    double wavelengths;
    ImpedanceRegister input;
};

// Each load through its line at the start-up settings (Z0 = 50), compared bit for bit.
void expectExactly(std::span<const LineCase> cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.load.resistance << ", " << c.load.reactance << " over "
                                          << c.wavelengths);
        const auto input = lineInputImpedance(c.load, c.wavelengths, Settings{});
        ASSERT_TRUE(input.has_value());
        EXPECT_EQ(input->resistance, c.input.resistance);
        EXPECT_EQ(input->reactance, c.input.reactance);
        EXPECT_EQ(input->form, c.input.form);
    }
}

TEST(TransmissionLine, ExactWorkedExamples) {
    const LineCase cases[] = {
        {{100, 0, Form::series}, 0.125, {40, -30, Form::series}},
        {{100, 0, Form::series}, 0.375, {40, 30, Form::series}},
        {{100, 0, Form::series}, 0.25, {25, 0, Form::series}},
        {{25, 25, Form::series}, 0.25, {50, -50, Form::series}},
        {{100, 50, Form::series}, 0.75, {20, -10, Form::series}},
        {{100, 100, Form::parallel}, 0.25, {25, -25, Form::series}},  // 50 + j50 seen through a quarter wave, left in series form
    };
    expectExactly(cases);
}

// A short seen through an odd number of quarter waves is an open circuit: the load is taken as the
// division floor, 1E-15 of Z0, so the line shows Z0 / 1E-15 = 50 / 1.0000000036274937e-15 ohms. A second
// quarter wave turns it back into a short, a resistance far below what the tape shows.
TEST(TransmissionLine, ShortedQuarterWaveIsAnOpenCircuit) {
    constexpr double open = 49999999818625312;
    const LineCase cases[] = {
        {{0, 0, Form::series}, 0.25, {open, 0, Form::series}},
        {{0, 0, Form::series}, 0.75, {open, 0, Form::series}},
        {{0, 0, Form::empty}, 0.25, {open, 0, Form::empty}},   // the empty X is a short too
        {{0, 50, Form::parallel}, 0.25, {open, 0, Form::series}},  // 0 & j50 is 0 + j0 in series form
        {{open, 0, Form::series}, 0.25, {5.0000000181374686e-14, 0, Form::series}},
    };
    expectExactly(cases);
}

TEST(TransmissionLine, QuarterWaveOfAPureResistanceLeavesNegativeZeroReactance) {
    const auto input = lineInputImpedance({100, 0, Form::series}, 0.25, Settings{});
    ASSERT_TRUE(input.has_value());
    EXPECT_TRUE(std::signbit(input->reactance));
}

struct ApproximateLineCase {
    ImpedanceRegister load;
    double typedLength;
    Settings settings;
    double resistance;
    double reactance;
    double tolerance;
};

TEST(TransmissionLine, GeneralBranchWorkedExamples) {
    const ApproximateLineCase cases[] = {
        {{25, 25, Form::series}, 0.1, Settings{}, 71.078, 55.764, 5e-4},
        {{100, 0, Form::series}, 0.4999995, Settings{}, 100, 0.000471, 5e-7},
        {{0, 0, Form::series}, 0.125, Settings{}, 0, 50, 1e-12},  // a shorted eighth-wave line is +jZ0
        {{25, 25, Form::series}, 100, settingsAt(100e6, 0.66), 38.189, 42.071, 5e-4},
        {{100, 0, Form::series}, 750, settingsAt(100e6, 1), 25.00002, 0.0393, 5e-5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typedLength);
        const auto input =
            lineInputImpedance(c.load, lengthInWavelengths(c.typedLength, c.settings), c.settings);
        ASSERT_TRUE(input.has_value());
        EXPECT_NEAR(input->resistance, c.resistance, c.tolerance);
        EXPECT_NEAR(input->reactance, c.reactance, c.tolerance);
        EXPECT_EQ(input->form, Form::series);
    }
}

TEST(TransmissionLine, EmptyLoadIsTransformedAndKeepsItsFormCode) {
    const auto input = lineInputImpedance({0, 0, Form::empty}, 0.1, Settings{});
    ASSERT_TRUE(input.has_value());
    EXPECT_EQ(input->resistance, 0);
    EXPECT_NEAR(input->reactance, 36.327, 5e-4);
    EXPECT_EQ(input->form, Form::empty);
}

TEST(TransmissionLine, RefusesWhatLeavesTheDoubleRange) {
    // (1 - r^2 - x^2) t overflows.
    EXPECT_FALSE(lineInputImpedance({1e300, 0, Form::series}, 0.1, Settings{}).has_value());
    // (1 - xt)^2 overflows.
    EXPECT_FALSE(lineInputImpedance({0, 1e200, Form::series}, 0.1, Settings{}).has_value());
    // A line of more wavelengths than a double holds.
    const double tooLong = lengthInWavelengths(1e70, settingsAt(1e250, 1));
    EXPECT_TRUE(std::isinf(tooLong));
    EXPECT_FALSE(lineInputImpedance({50, 0, Form::series}, tooLong, Settings{}).has_value());
    EXPECT_FALSE(
        lineInputImpedance({50, 0, Form::series}, std::numeric_limits<double>::quiet_NaN(), Settings{}).has_value());
}

}  // namespace
