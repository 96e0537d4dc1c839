#pragma once

#include <optional>

#include "core/calculator_state.h"
#include "core/impedance_register.h"

// A length of lossless line of characteristic impedance Z0 in series with a load: the impedance seen at
// the near end, Zin = Z0 (Z + jZ0 t) / (Z0 + jZ t) with t = tan(2 pi length/wavelength).

// A typed length above 1 is millimetres on a line of the velocity factor at the frequency, converted to
// wavelengths; 1 or less is wavelengths already.
double lengthInWavelengths(double typedLength, const Settings& settings);

// True when 2 x length is a whole number or above one by less than the negligible magnitude: a whole
// number of half wavelengths, which repeats its load unchanged.
bool isWholeHalfWavelength(double wavelengths);

// True when 2 x length + 0.5 is a whole number or above one by at most the negligible magnitude: an odd
// number of quarter wavelengths, which inverts the load about Z0 (Zin = Z0^2 / Z).
bool isOddQuarterWavelength(double wavelengths);

// The impedance at the near end of the line, in series form; a parallel load is converted to series form
// first, and an empty one is transformed as series and stays empty. Nothing when a step leaves the
// double range.
std::optional<ImpedanceRegister> lineInputImpedance(const ImpedanceRegister& load, double wavelengths,
                                                    const Settings& settings);
