#include "core/register_arithmetic.h"

#include <gtest/gtest.h>

#include "support/calculator_expectations.h"

namespace {

TEST(RegisterArithmetic, ConjugateNegatesTheReactanceInEitherForm) {
    EXPECT_EQ(conjugate({30, 40, Form::series}).reactance, -40);
    const ImpedanceRegister parallel{100, -62.5, Form::parallel};
    const ImpedanceRegister twice = conjugate(conjugate(parallel));
    EXPECT_EQ(twice.resistance, parallel.resistance);
    EXPECT_EQ(twice.reactance, parallel.reactance);
    EXPECT_EQ(twice.form, parallel.form);
    EXPECT_TRUE(isEmpty(conjugate({0, 0, Form::empty})));
}

struct CombinationCase {
    const char* name;
    bool inParallel;
    ImpedanceRegister x;
    ImpedanceRegister y;
    ImpedanceRegister result;
};

const CombinationCase combinationCases[] = {
    {"parallel X plus series Y", false, {100, 100, Form::parallel}, {50, 50, Form::series}, {100, 100, Form::series}},
    {"reactances cancel in series", false, {30, 40, Form::series}, {20, -40, Form::series}, {50, 0, Form::series}},
    {"two series values in parallel", true, {50, 50, Form::series}, {50, 50, Form::series}, {50, 50, Form::parallel}},
    // The reactance sum is 0 and is replaced by the division floor: -40000 / 1e-15.
    {"reactances resonate in parallel", true, {100, 200, Form::parallel}, {100, -200, Form::parallel}, {50, -3.9999999854900249e+19, Form::parallel}},
};

TEST(RegisterArithmetic, CombinationWorkedExamples) {
    for (const auto& c : combinationCases) {
        SCOPED_TRACE(c.name);
        expectRegister(c.inParallel ? parallelCombination(c.x, c.y) : seriesCombination(c.x, c.y), c.result);
    }
}

TEST(RegisterArithmetic, CombinationRefusesAnEmptyRegister) {
    const ImpedanceRegister value{50, 50, Form::series};
    const ImpedanceRegister empty{7, 3, Form::empty};  // empty by its form, whatever its values
    EXPECT_FALSE(seriesCombination(value, empty).has_value());
    EXPECT_FALSE(seriesCombination(empty, value).has_value());
    EXPECT_FALSE(parallelCombination(value, empty).has_value());
    EXPECT_FALSE(parallelCombination(empty, value).has_value());
}

TEST(RegisterArithmetic, CombinationRefusesResultsBeyondTheDoubleRange) {
    // The plain sum overflows.
    EXPECT_FALSE(seriesCombination({1e308, 0, Form::series}, {1e308, 0, Form::series}).has_value());
    // The sum of the resistances overflows; stored as infinity it would give a parallel resistance of 0.
    EXPECT_FALSE(parallelCombination({1.5e308, 1, Form::parallel}, {1.5e308, 1, Form::parallel}).has_value());
    // Resonating reactances this large divided by the floor leave the range.
    EXPECT_FALSE(parallelCombination({100, 1e200, Form::parallel}, {100, -1e200, Form::parallel}).has_value());
    // A conversion on the way fails.
    EXPECT_FALSE(seriesCombination({1e200, 1e200, Form::parallel}, {50, 0, Form::series}).has_value());
}

TEST(RegisterArithmetic, ScalingKeepsTheForm) {
    expectRegister(scaledBy({50, 25, Form::series}, 2), {100, 50, Form::series});
    expectRegister(dividedBy({50, 25, Form::series}, 0.5), {100, 50, Form::series});
    expectRegister(scaledBy({83.5, -62.5, Form::parallel}, 2), {167, -125, Form::parallel});
    expectRegister(scaledBy({0, 0, Form::empty}, 3), {0, 0, Form::empty});
}

TEST(RegisterArithmetic, ScalingRefusesResultsBeyondTheDoubleRange) {
    EXPECT_FALSE(scaledBy({1e300, 1, Form::series}, 1e10).has_value());
    EXPECT_FALSE(dividedBy({1, 1e10, Form::series}, 1e-300).has_value());
    // Running towards 0 stays representable: the value becomes subnormal, then 0.
    const auto tiny = dividedBy({1e-300, 1, Form::series}, 1e10);
    ASSERT_TRUE(tiny.has_value());
    EXPECT_GT(tiny->resistance, 0);
    EXPECT_LT(tiny->resistance, 1e-300);
}

}  // namespace
