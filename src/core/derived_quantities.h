#pragma once

#include <optional>

#include "core/calculator_state.h"
#include "core/impedance_register.h"

// Read-outs computed from the X register; none of them changes a register.

// Ceilings that hold each read-out within its display field; single-precision values as the comparisons
// use them.
constexpr double qualityFactorCeiling = 999.9f;  // 999.9000244140625
constexpr double vswrCeiling = 99.99f;           // 99.98999786376953
constexpr double returnLossCeiling = 99.9f;      // 99.9000015258789 dB
// A reactance below this in magnitude counts as none (9.999999974752427e-07 ohms).
constexpr double zeroReactanceThreshold = 1e-6f;
// Half the speed of light in millimetres per second, as the single-precision value 1.499E11.
constexpr double halfLightSpeedMmPerSecond = 1.499e11f;

// Q = |X / R| of a series register, |R / X| of a parallel one, held at the ceiling. Nothing when the
// resistance or the reactance is exactly 0.
std::optional<double> qualityFactor(const ImpedanceRegister& z);

// The match of R + jX against a real reference impedance.
struct MatchReading {
    double vswr;                       // (1 + rho) / (1 - rho), held at its ceiling
    std::optional<double> returnLoss;  // -20 log10 rho in dB, held at its ceiling; none for a perfect match
};

// The VSWR and return loss from the magnitude rho of the reflection coefficient
// (R + jX - Zr) / (R + jX + Zr). Nothing when 1 - rho falls below the division floor (a lossless or
// empty load reflects everything) or |Z -+ Zr|^2 leaves the double range.
std::optional<MatchReading> matchAgainst(double resistance, double reactance, double referenceImpedance);

// True when a reactance counts as none for the element read-out.
bool isZeroReactance(double reactance);

// The element whose reactance at the frequency is the given one.
struct ReactiveElement {
    double value;  // farads or henries
    char unit;     // 'F' for a capacitor (X = -1 / (2 pi F C)), 'H' for an inductor (X = 2 pi F L)
};

// A reactance below minus the zero-reactance threshold is a capacitor, every other one an inductor.
// Nothing when the value leaves the double range (a frequency of 0 or too close to it).
std::optional<ReactiveElement> equivalentElement(double reactance, double frequency, double pi);

// The length in millimetres of a short-circuited lossless line of impedance Z0 whose input reactance is
// the given one: Z0 tan(theta) = X with theta in [0, pi), one wavelength being V c / F. Nothing when the
// length leaves the double range (a frequency of 0 or too close to it).
std::optional<double> shortedLineLength(double reactance, const Settings& settings, double pi);
