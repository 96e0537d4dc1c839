/*
 * Checks the quantities worked out from an impedance (Q, VSWR, return loss, equivalent element,
 * length of a shorted line) and the constants behind them. Tables of cases drive the worked
 * examples, and further tests cover the inputs that give no result. The functions return
 * optionals, and an empty one means that the quantity cannot be given, as at a frequency of 0. Q,
 * VSWR and return loss carry two values, the computed one and the shown one, which is held at a
 * ceiling.
 */
#include "core/derived_quantities.h"

#include <algorithm>
#include <cmath>

#include <gtest/gtest.h>

#include "core/constants.h"

namespace {

// The edges of the commands depend on these exact values of single-precision literals.
TEST(Constants, ThresholdsHaveTheirSinglePrecisionValues) {
    // The constants are floats widened to double: 1e-15f becomes 1.0000000036274937e-15. EXPECT_EQ
    // is exact, so a constant rewritten as a plain double literal fails here.
    EXPECT_EQ(divisionFloor, 1.0000000036274937e-15);
    EXPECT_EQ(negligibleMagnitude, 9.999999974752427e-07);
    EXPECT_EQ(qualityFactorCeiling, 999.9000244140625);
    EXPECT_EQ(vswrCeiling, 99.98999786376953);
    EXPECT_EQ(returnLossCeiling, 99.9000015258789);
    EXPECT_EQ(lightSpeedMmPerSecond, 299800002560.0);
    EXPECT_EQ(halfLightSpeedMmPerSecond, 149900001280.0);
}

struct QualityCase {
    ImpedanceRegister z;
    double q;         // as shown
    double computed;  // before the ceiling
};

TEST(DerivedQuantities, QualityFactor) {
    const QualityCase cases[] = {
        {{50, 100, Form::series}, 2, 2},
        {{10, -30, Form::series}, 3, 3},
        {{1000, 100, Form::parallel}, 10, 10},  // parallel: |Rp / Xp|
        {{0.001, 100, Form::series}, qualityFactorCeiling, 100000},
        {{1, qualityFactorCeiling, Form::series}, qualityFactorCeiling, qualityFactorCeiling},
        // Quotients beyond the double range: the ceiling holds the series one, the parallel one is 0.
        {{1e-300, 1e300, Form::series}, qualityFactorCeiling, HUGE_VAL},
        {{1e-300, 1e300, Form::parallel}, 0, 0},
        {{1e300, 1e-300, Form::parallel}, qualityFactorCeiling, HUGE_VAL},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.z.resistance << ", " << c.z.reactance << ", " << static_cast<int>(c.z.form));
        const auto q = qualityFactor(c.z);
        ASSERT_TRUE(q.has_value());
        EXPECT_EQ(q->shown, c.q);
        // Infinity equals infinity, so the rows with HUGE_VAL, such as 1e300 / 1e-300, need no
        // special case.
        EXPECT_EQ(q->computed, c.computed);
        // A Q of exactly the ceiling, as in the fifth row, does not count as held there. At 0.001
        // + j100 the values are 999.9 and 100000, so it does.
        EXPECT_EQ(q->atCeiling(), c.q != c.computed);
    }
}

// A zero in either part gives no Q at all, whereas a quotient that underflows, like 1e-300 / 1e300
// above, still has the value 0.
TEST(DerivedQuantities, QualityFactorNeedsResistanceAndReactance) {
    EXPECT_FALSE(qualityFactor({50, 0, Form::series}).has_value());
    EXPECT_FALSE(qualityFactor({0, 50, Form::series}).has_value());
    EXPECT_FALSE(qualityFactor({0, 0, Form::empty}).has_value());
}

struct MatchCase {
    double resistance;
    double reactance;
    double reference;
    double vswr;        // as computed; the reading shows it held at the ceiling
    double returnLoss;  // NAN: no return loss
};

// For 25 against 50, rho = 25 / 75 = 1/3, so the VSWR is (1 + 1/3) / (1 - 1/3) = 2 and the return
// loss is -20 log10(1/3) = 9.5424 dB.
TEST(DerivedQuantities, MatchWorkedExamples) {
    const MatchCase cases[] = {
        {25, 0, 50, 2, 9.5424},
        {100, 0, 50, 2, 9.5424},
        {50, 50, 50, 2.6180, 6.9897},
        {30, -40, 50, 3, 6.0206},
        {25, 0, 75, 3, 6.0206},
        {50, 0, 50, 1, NAN},  // perfect match
        {50.0001, 0, 50, 1.0000, 120.0000},
        {1e6, 0, 50, 20000, 0.0009},  // 1e6 / 50
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.resistance << ", " << c.reactance << " against " << c.reference);
        const auto reading = matchAgainst(c.resistance, c.reactance, c.reference);
        ASSERT_TRUE(reading.has_value());
        // A ratio, because the VSWRs run from 1 to 20000 and one absolute tolerance would not suit
        // both ends.
        EXPECT_NEAR(reading->vswr.computed / c.vswr, 1, 2e-5);  // the table has five digits
        EXPECT_EQ(reading->vswr.shown, std::min(reading->vswr.computed, vswrCeiling));
        // NAN is unequal even to itself, so the marker needs isnan. In a perfect match rho is 0,
        // which has no finite logarithm, but the VSWR of 1 is still given.
        if (std::isnan(c.returnLoss)) {
            EXPECT_FALSE(reading->returnLoss.has_value());
        } else {
            ASSERT_TRUE(reading->returnLoss.has_value());
            EXPECT_NEAR(reading->returnLoss->computed, c.returnLoss, 1e-4);
            // 50.0001 against 50 has a rho of about 1e-6, which is 120 dB and is shown as 99.9.
            EXPECT_EQ(reading->returnLoss->shown, std::min(reading->returnLoss->computed, returnLossCeiling));
        }
    }
}

TEST(DerivedQuantities, MatchRefusesTotalReflectionAndHugeValues) {
    EXPECT_FALSE(matchAgainst(0, 50, 50).has_value());  // lossless load: rho = 1
    EXPECT_FALSE(matchAgainst(0, 0, 50).has_value());   // empty X
    // Squares beyond the double range would give rho = NaN.
    EXPECT_FALSE(matchAgainst(1e200, 0, 50).has_value());
    EXPECT_FALSE(matchAgainst(0, 1e200, 50).has_value());
}

TEST(DerivedQuantities, ZeroReactanceThresholdIsStrict) {
    EXPECT_TRUE(isZeroReactance(0));
    EXPECT_TRUE(isZeroReactance(std::nextafter(negligibleMagnitude, 0.0)));
    EXPECT_FALSE(isZeroReactance(negligibleMagnitude));
    // Not zero here, although equivalentElement still takes the same value for an inductance.
    EXPECT_FALSE(isZeroReactance(-negligibleMagnitude));
}

struct ElementCase {
    double reactance;
    double frequency;
    double value;
    char unit;
};

TEST(DerivedQuantities, EquivalentElement) {
    const ElementCase cases[] = {
        {100, 1e6, 15.915e-6, 'H'},
        {-100, 1e6, 1.5915e-9, 'F'},
        {100, 1, 15.915, 'H'},
        {0, 1e6, 0, 'H'},
        // Exactly minus the threshold is still an inductance, a negative one.
        {-negligibleMagnitude, 1, -1.5915e-7, 'H'},
        {std::nextafter(-negligibleMagnitude, -1.0), 1, 1.5915e5, 'F'},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.reactance << " at " << c.frequency);
        const auto element = equivalentElement(c.reactance, c.frequency);
        ASSERT_TRUE(element.has_value());
        // The tolerance is relative, so the row with a value of 0 must match exactly.
        EXPECT_NEAR(element->value, c.value, std::fabs(c.value) * 1e-4);
        EXPECT_EQ(element->unit, c.unit);
    }
}

TEST(DerivedQuantities, ElementAndLineLengthRefuseAZeroFrequency) {
    Settings zeroFrequency;
    zeroFrequency.frequency = 0;
    // A reactance of 0 is refused as well, though at other frequencies it gives an inductance and
    // a length of 0.
    for (double reactance : {100.0, 0.0, -100.0}) {
        SCOPED_TRACE(reactance);
        EXPECT_FALSE(equivalentElement(reactance, 0).has_value());
        EXPECT_FALSE(shortedLineLength(reactance, zeroFrequency).has_value());
    }
    // The frequency is not 0 here, but the quotient is beyond the double range.
    EXPECT_FALSE(equivalentElement(1e300, 1e-300).has_value());
}

struct LengthCase {
    double reactance;
    double velocityFactor;
    double millimetres;
};

// At 100 MHz a half wave is 1499 mm, and 45 degrees of its 180 give 374.75. A negative reactance
// gives -45 degrees, which is moved up by a half turn: 135 / 180 * 1499 = 1124.25.
TEST(DerivedQuantities, ShortedLineLength) {
    const LengthCase cases[] = {
        {50, 1, 374.75},     // an eighth wave: tan(pi / 4) = 1
        {-50, 1, 1124.25},   // three eighths
        {0, 1, 0},
        {50, 0.66, 247.335},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reactance);
        // The reference impedance keeps its default, and the expected lengths hold only if that is
        // 50, so that 50 / 50 = tan(pi / 4).
        Settings settings;
        settings.frequency = 100e6;
        settings.velocityFactor = c.velocityFactor;
        const auto length = shortedLineLength(c.reactance, settings);
        ASSERT_TRUE(length.has_value());
        // Half the light speed is 1280 mm/s above 1.499e11, which makes the second length 9.6e-6
        // mm longer than the table says, just inside this tolerance.
        EXPECT_NEAR(*length, c.millimetres, 1e-5);
    }
}

}  // namespace
