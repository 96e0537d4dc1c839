#include "core/form_conversion.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/constants.h"

namespace {

enum class Conversion { toSeriesForm, toParallelForm };

struct ConversionCase {
    const char* name;
    Conversion conversion;
    ImpedanceRegister before;
    ImpedanceRegister after;
};

// The expected values are the exact results of the conversion steps.
const ConversionCase conversionCases[] = {
    {"50 + j50 to parallel", Conversion::toParallelForm, {50, 50, Form::series}, {100, 100, Form::parallel}},
    {"100 & j100 back to series", Conversion::toSeriesForm, {100, 100, Form::parallel}, {50, 50, Form::series}},
    {"30 - j40 to parallel", Conversion::toParallelForm, {30, -40, Form::series}, {83.333333333333329, -62.5, Form::parallel}},
    // One ulp above 30: the rounding of Rp^2 + Xp^2 to double shows in the last digit.
    {"83.3 & -j62.5 back to series", Conversion::toSeriesForm, {83.333333333333329, -62.5, Form::parallel},
     {30.000000000000004, -40, Form::series}},
    {"pure resistance gets an open-circuit reactance", Conversion::toParallelForm, {50, 0, Form::series},
     {50, 2.4999999909312655e+18, Form::parallel}},
    {"pure reactance gets an open-circuit resistance", Conversion::toParallelForm, {0, 100, Form::series},
     {9.9999999637250621e+18, 100, Form::parallel}},
    {"negative resistance raised to the floor", Conversion::toParallelForm, {-3, 0, Form::series},
     {2 * divisionFloor, 2 * divisionFloor, Form::parallel}},
    {"empty register to parallel", Conversion::toParallelForm, {0, 0, Form::empty},
     {2.0000000072549875e-15, 2.0000000072549875e-15, Form::parallel}},
    {"empty register to series", Conversion::toSeriesForm, {0, 0, Form::empty}, {0, 0, Form::series}},
    {"parallel with zero reactance", Conversion::toSeriesForm, {100, 0, Form::parallel}, {0, 0, Form::series}},
    {"parallel with zero resistance", Conversion::toSeriesForm, {0, 100, Form::parallel}, {0, 0, Form::series}},
};

std::optional<ImpedanceRegister> convert(Conversion conversion, const ImpedanceRegister& z) {
    return conversion == Conversion::toSeriesForm ? seriesEquivalent(z) : parallelEquivalent(z);
}

TEST(FormConversion, WorkedExamples) {
    for (const auto& c : conversionCases) {
        SCOPED_TRACE(c.name);
        const auto result = convert(c.conversion, c.before);
        ASSERT_TRUE(result.has_value());
        EXPECT_EQ(result->resistance, c.after.resistance);
        EXPECT_EQ(result->reactance, c.after.reactance);
        EXPECT_EQ(result->form, c.after.form);
    }
}

TEST(FormConversion, ParallelOfASmallReactanceIsPositiveWhateverItsSign) {
    const auto result = parallelEquivalent({50, -1e-16, Form::series});
    ASSERT_TRUE(result.has_value());
    EXPECT_GT(result->reactance, 0);
}

// The parallel form divides by the series resistance and reactance, each held at least at the division
// floor: a reactance of exactly minus the floor is divided by as it is, one of a smaller magnitude is
// taken as the floor, sign and all.
TEST(FormConversion, DivisorsAtTheDivisionFloor) {
    const double below = std::nextafter(divisionFloor, 0.0);
    const auto reactanceOf = [](double xs) { return parallelEquivalent({1, xs, Form::series})->reactance; };
    EXPECT_LT(reactanceOf(-divisionFloor), 0);
    EXPECT_GT(reactanceOf(-below), 0);
    EXPECT_EQ(reactanceOf(-below), reactanceOf(divisionFloor));
    EXPECT_LT(reactanceOf(std::nextafter(divisionFloor, 1.0)), reactanceOf(divisionFloor));
    // A resistance below the floor is the floor; at the floor it is itself, which is the same value.
    const auto resistanceOf = [](double rs) { return parallelEquivalent({rs, 1, Form::series})->resistance; };
    EXPECT_EQ(resistanceOf(below), resistanceOf(divisionFloor));
    EXPECT_EQ(resistanceOf(0), resistanceOf(divisionFloor));
    EXPECT_GT(resistanceOf(divisionFloor), resistanceOf(std::nextafter(divisionFloor, 1.0)));
}

TEST(FormConversion, RefusesValuesBeyondTheDoubleRange) {
    const ConversionCase refused[] = {
        // |Z|^2 overflows; stored as infinity it would turn the series result into 0 + j0.
        {"huge parallel to series", Conversion::toSeriesForm, {1e200, 1e200, Form::parallel}, {}},
        {"huge series to parallel", Conversion::toParallelForm, {1e200, 1e200, Form::series}, {}},
        // |Z|^2 fits, but dividing it by the floored resistance does not.
        {"huge pure reactance to parallel", Conversion::toParallelForm, {0, 1e150, Form::series}, {}},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(convert(c.conversion, c.before).has_value());
    }
}

}  // namespace
