/*
 * Combines and scales impedance registers, taking them by const reference and returning new ones.
 * The two combinations refuse empty operands, bring both to the form in which resistance and
 * reactance combine independently, then treat each field on its own. Combined and scaled fields
 * are computed through Extended, rounded to double and passed to ifRepresentable last.
 */
#include "core/register_arithmetic.h"

#include <cmath>

#include "core/constants.h"
#include "core/extended_precision.h"
#include "core/form_conversion.h"

namespace {

std::optional<ImpedanceRegister> inParallelForm(const ImpedanceRegister& z) {
    return isSeries(z) ? parallelEquivalent(z) : z;
}

// Product over sum, the sum guarded against zero; nothing when the sum itself overflows, which would
// turn the result into 0.
std::optional<double> productOverSum(double a, double b) {
    double t = Extended{a} + b;
    if (!std::isfinite(t)) return std::nullopt;
    // Opposite reactances cancel here: 50 and -50 sum to 0, and the floor as divisor gives -2500 /
    // divisionFloor instead of a division by zero. A tiny negative sum also becomes the positive
    // floor.
    if (std::fabs(t) < divisionFloor) t = divisionFloor;
    // The product needs the wider type: 1E200 times 1E200 overflows a double, though the quotient,
    // 5E199, fits.
    const double result = Extended{a} * b / t;
    return result;
}

}  // namespace

ImpedanceRegister conjugate(const ImpedanceRegister& z) { return {z.resistance, -z.reactance, z.form}; }

std::optional<ImpedanceRegister> seriesCombination(const ImpedanceRegister& x, const ImpedanceRegister& y) {
    // Tested before converting, since the result is always marked series and would hide an empty
    // operand.
    if (isEmpty(x) || isEmpty(y)) return std::nullopt;
    const auto sx = inSeriesForm(x);
    const auto sy = inSeriesForm(y);
    if (!sx || !sy) return std::nullopt;
    const double resistance = Extended{sy->resistance} + sx->resistance;
    const double reactance = Extended{sy->reactance} + sx->reactance;
    return ifRepresentable({resistance, reactance, Form::series});
}

std::optional<ImpedanceRegister> parallelCombination(const ImpedanceRegister& x, const ImpedanceRegister& y) {
    if (isEmpty(x) || isEmpty(y)) return std::nullopt;
    const auto px = inParallelForm(x);
    const auto py = inParallelForm(y);
    if (!px || !py) return std::nullopt;
    const auto resistance = productOverSum(py->resistance, px->resistance);
    const auto reactance = productOverSum(py->reactance, px->reactance);
    if (!resistance || !reactance) return std::nullopt;
    return ifRepresentable({*resistance, *reactance, Form::parallel});
}

std::optional<ImpedanceRegister> scaledBy(const ImpedanceRegister& z, double factor) {
    const double resistance = Extended{z.resistance} * factor;
    const double reactance = Extended{z.reactance} * factor;
    return ifRepresentable({resistance, reactance, z.form});
}

std::optional<ImpedanceRegister> dividedBy(const ImpedanceRegister& z, double factor) {
    const double resistance = Extended{z.resistance} / factor;
    const double reactance = Extended{z.reactance} / factor;
    return ifRepresentable({resistance, reactance, z.form});
}
