#pragma once

#include <optional>

#include "core/settings.h"
#include "core/impedance_register.h"

// Read-outs computed from the X register; none of them changes a register. Their ceilings and the
// threshold of "no reactance" are in core/constants.h.

// A read-out value that the display holds at a ceiling: the value shown, and the one computed before it
// was held there, for those who read numbers rather than the screen.
struct HeldValue {
    double shown;
    double computed;  // infinite where the formula overflowed
    bool atCeiling() const { return computed > shown; }
};

// Q = |X / R| of a series register, |R / X| of a parallel one, held at the ceiling. Nothing when the
// resistance or the reactance is exactly 0.
std::optional<HeldValue> qualityFactor(const ImpedanceRegister& z);

// The match of R + jX against a real reference impedance.
struct MatchReading {
    HeldValue vswr;                       // (1 + rho) / (1 - rho), held at its ceiling
    std::optional<HeldValue> returnLoss;  // -20 log10 rho in dB, held at its ceiling; none for a perfect match
};

// The VSWR and return loss from the magnitude rho of the reflection coefficient
// (R + jX - Zr) / (R + jX + Zr). Nothing when 1 - rho falls below the division floor (a lossless or
// empty load reflects everything) or |Z -+ Zr|^2 leaves the double range.
std::optional<MatchReading> matchAgainst(double resistance, double reactance, double referenceImpedance);

// True when a reactance is of negligible magnitude: the element read-out reports it as none.
bool isZeroReactance(double reactance);

// The element whose reactance at the frequency is the given one.
struct ReactiveElement {
    double value;  // farads or henries
    char unit;     // 'F' for a capacitor (X = -1 / (2 pi F C)), 'H' for an inductor (X = 2 pi F L)
};

// A reactance below minus the negligible magnitude is a capacitor, every other one an inductor. Nothing
// when the value leaves the double range (a frequency of 0 or too close to it).
std::optional<ReactiveElement> equivalentElement(double reactance, double frequency);

// The component of a matching network's element: a capacitor for every negative reactance, however
// small, so that its value is positive; an inductor otherwise. Nothing as for equivalentElement.
std::optional<ReactiveElement> networkComponent(double reactance, double frequency);

// The length in millimetres of a short-circuited lossless line of impedance Z0 whose input reactance is
// the given one: Z0 tan(theta) = X with theta in [0, pi), one wavelength being V c / F. Nothing when the
// length leaves the double range (a frequency of 0 or too close to it).
std::optional<double> shortedLineLength(double reactance, const Settings& settings);
