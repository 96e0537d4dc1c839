/*
 * Checks that clampTinyValues() zeroes negligible parts and negative resistances in X and Y,
 * leaving their forms and the work register alone, and that a new CalculatorState is empty with
 * default settings.
 */
#include "core/calculator_state.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/constants.h"

namespace {

// The threshold is 1E-6 in single precision: a value equal to it is kept, the double below it is not.
TEST(CalculatorState, TinyValuesAndNegativeResistancesOfXAndYAreClampedToZero) {
    const double justBelow = std::nextafter(negligibleMagnitude, 0.0);
    // The sign matters for the resistance alone: -3 becomes 0, but a reactance of -25 stays. The
    // double 1e-6 is a hair above the single-precision threshold, so it is kept as well.
    const struct {
        double resistance, reactance;
        double clampedResistance, clampedReactance;
    } cases[] = {
        {-3, -5e-7, 0, 0},
        {justBelow, -justBelow, 0, 0},
        {negligibleMagnitude, -negligibleMagnitude, negligibleMagnitude, -negligibleMagnitude},
        {1e-6, 1e-6, 1e-6, 1e-6},
        {50, -25, 50, -25},
        {-std::numeric_limits<double>::max(), -0.0, 0, 0},
    };
    for (const auto& c : cases) {
        CalculatorState state;
        state.x = {c.resistance, c.reactance, Form::parallel};
        state.y = {c.resistance, c.reactance, Form::series};
        state.work = state.x;
        clampTinyValues(state);
        for (const ImpedanceRegister& r : {state.x, state.y}) {
            EXPECT_EQ(r.resistance, c.clampedResistance) << c.resistance;
            EXPECT_EQ(r.reactance, c.clampedReactance) << c.reactance;
            // The comparison above cannot see this, because -0.0 == 0 is true; only the sign bit
            // tells them apart.
            EXPECT_FALSE(std::signbit(r.reactance) && r.reactance == 0) << "no -0 is left";
        }
        EXPECT_EQ(state.x.form, Form::parallel) << "the forms stay";
        EXPECT_EQ(state.y.form, Form::series);
        EXPECT_EQ(state.work.resistance, c.resistance) << "only X and Y go on the tape";
    }
}

// A new state is a new run's: everything empty, the settings at their defaults.
TEST(CalculatorState, StartsEmptyWithTheDefaultSettings) {
    const CalculatorState state;
    for (const ImpedanceRegister& r : {state.x, state.y, state.work}) EXPECT_TRUE(isEmpty(r));
    for (const ImpedanceRegister& memory : state.memories) EXPECT_TRUE(isEmpty(memory));
    EXPECT_EQ(state.settings.frequency, 1);
    EXPECT_EQ(state.settings.z0, 50);
    EXPECT_EQ(state.settings.velocityFactor, 1);
    // An exact comparison: the constant has to be the very double that this expression gives.
    EXPECT_EQ(pi, 4 * std::atan(1.0));
}

}  // namespace
