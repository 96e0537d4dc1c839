#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <optional>

#include "core/impedance_register.h"

// Intermediate results within one formula are held with a 64-bit mantissa (the x86-64 long double) and
// rounded to double only where a value is stored: a register field, a setting or a named temporary.
using Extended = long double;

// True when none of the values is infinite or NaN.
inline bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

// The register when both its values are finite, else nothing: no register ever holds a value outside the
// double range.
inline std::optional<ImpedanceRegister> ifRepresentable(const ImpedanceRegister& value) {
    if (!allFinite({value.resistance, value.reactance})) return std::nullopt;
    return value;
}
