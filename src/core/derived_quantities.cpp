/*
 * Computes read-outs with intermediate steps in Extended and results rounded to double. Each
 * optional is empty where the formula has no usable result, so a caller must test it first.
 * Quality factor and match go through heldAt, which keeps the uncapped number beside the shown
 * one; element values and line lengths have no ceiling.
 */
#include "core/derived_quantities.h"

#include <cmath>

#include "core/constants.h"
#include "core/extended_precision.h"

// An overflowing quotient needs no guard: the ceiling holds an infinite Q at 999.9, and its reciprocal for
// a parallel register is 0, the true value to the display's precision.
namespace {

HeldValue heldAt(double ceiling, double computed) { return {computed > ceiling ? ceiling : computed, computed}; }

}  // namespace

std::optional<HeldValue> qualityFactor(const ImpedanceRegister& z) {
    if (z.resistance == 0 || z.reactance == 0) return std::nullopt;
    double q = std::fabs(Extended{z.reactance} / z.resistance);
    // The parallel Q is the reciprocal: R = 200 and X = 50 give 0.25 above, then 4.
    if (isParallel(z)) q = 1 / Extended{q};
    return heldAt(qualityFactorCeiling, q);
}

std::optional<MatchReading> matchAgainst(double resistance, double reactance, double referenceImpedance) {
    double a = Extended{resistance} - referenceImpedance;
    a = Extended{a} * a + Extended{reactance} * reactance;
    double b = Extended{resistance} + referenceImpedance;
    b = Extended{b} * b + Extended{reactance} * reactance;
    // Squares beyond the double range would make rho NaN, and the read-out meaningless.
    if (!allFinite({a, b})) return std::nullopt;
    const double rho = std::sqrt(Extended{a} / b);
    // Also refuses rho above 1, which a negative resistance gives, so the divisor below stays
    // positive.
    if (1 - Extended{rho} < divisionFloor) return std::nullopt;
    // 100 ohms against 50 gives a = 2500, b = 22500, rho = 1/3: VSWR 2, return loss about 9.54 dB.
    const double vswr = (1 + Extended{rho}) / (1 - Extended{rho});
    MatchReading reading{heldAt(vswrCeiling, vswr), std::nullopt};
    if (rho != 0) {
        const double returnLoss = std::log(Extended{rho}) / std::log(10.0L) * -20;
        reading.returnLoss = heldAt(returnLossCeiling, returnLoss);
    }
    return reading;
}

bool isZeroReactance(double reactance) { return std::fabs(reactance) < negligibleMagnitude; }

namespace {

std::optional<ReactiveElement> elementOf(double reactance, double frequency, bool capacitor) {
    ReactiveElement element{};
    if (capacitor) {
        element.value = -1 / (Extended{reactance} * frequency * pi * 2);
        element.unit = 'F';
    } else {
        element.value = Extended{reactance} / (Extended{frequency} * pi * 2);
        element.unit = 'H';
    }
    // A frequency of 0 gives infinity or, with zero reactance, NaN; both are refused.
    if (!std::isfinite(element.value)) return std::nullopt;
    return element;
}

}  // namespace

std::optional<ReactiveElement> equivalentElement(double reactance, double frequency) {
    // At a positive frequency, -1e-7 is an inductor of tiny negative value here, but a capacitor
    // in networkComponent.
    return elementOf(reactance, frequency, reactance < -negligibleMagnitude);
}

std::optional<ReactiveElement> networkComponent(double reactance, double frequency) {
    return elementOf(reactance, frequency, reactance < 0);
}

std::optional<double> shortedLineLength(double reactance, const Settings& settings) {
    double theta = std::atan(Extended{reactance} / settings.z0);
    // The tangent repeats every pi, so a negative angle moves up to a positive length: X = -Z0
    // goes from -pi/4 to 3 pi/4, three eighths of a wavelength.
    if (theta < 0) theta = Extended{theta} + pi;
    const double length =
        Extended{theta} / (Extended{pi} * settings.frequency) * settings.velocityFactor * halfLightSpeedMmPerSecond;
    if (!std::isfinite(length)) return std::nullopt;
    return length;
}
