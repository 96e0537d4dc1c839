/*
 * Checks the register's form tests and its clamping on literal values, with no calculator or
 * screen involved. Each test walks a table of cases and prints the form code or value under test
 * when a comparison fails, which identifies the row.
 */
#include "core/impedance_register.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "core/constants.h"

namespace {

TEST(ImpedanceRegister, FormTestsReadTheFormCodeAlone) {
    const struct {
        ImpedanceRegister r;
        bool series, parallel, empty;
    } cases[] = {
        {{50, 25, seriesFormCode}, true, false, false},
        {{50, 25, parallelFormCode}, false, true, false},
        {{50, 25, emptyFormCode}, false, false, true},
        {{0, 0, -0.0}, false, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(isSeries(c.r), c.series) << c.r.formCode;
        EXPECT_EQ(isParallel(c.r), c.parallel) << c.r.formCode;
        EXPECT_EQ(isEmpty(c.r), c.empty) << c.r.formCode;
    }
}

// The threshold is 1E-6 in single precision: a value equal to it is kept, the double below it is not.
TEST(ImpedanceRegister, TinyValuesAndNegativeResistancesAreClampedToZero) {
    const double justBelow = std::nextafter(smallValueThreshold, 0.0);
    // A reactance is judged by its magnitude but a resistance by its signed value, so a resistance
    // of -3 becomes 0 while a reactance of -25 stays. The double 1E-6 is kept because it lies just
    // above the single-precision value, about 9.99999997E-7.
    const struct {
        double resistance, reactance;
        double clampedResistance, clampedReactance;
    } cases[] = {
        {-3, -5e-7, 0, 0},
        {justBelow, -justBelow, 0, 0},
        {smallValueThreshold, -smallValueThreshold, smallValueThreshold, -smallValueThreshold},
        {1e-6, 1e-6, 1e-6, 1e-6},
        {50, -25, 50, -25},
        {-std::numeric_limits<double>::max(), -0.0, 0, 0},
    };
    for (const auto& c : cases) {
        ImpedanceRegister r{c.resistance, c.reactance, parallelFormCode};
        clampTinyValues(r);
        EXPECT_EQ(r.resistance, c.clampedResistance) << c.resistance;
        EXPECT_EQ(r.reactance, c.clampedReactance) << c.reactance;
        EXPECT_EQ(r.formCode, parallelFormCode) << "the form stays";
    }
}

}  // namespace
