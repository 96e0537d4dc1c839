/*
 * Tests values for being finite, and passes a register on unchanged only when both its resistance
 * and its reactance are.
 */
#include "core/extended_precision.h"

#include <algorithm>
#include <cmath>

bool allFinite(std::initializer_list<double> values) {
    return std::all_of(values.begin(), values.end(), [](double v) { return std::isfinite(v); });
}

std::optional<ImpedanceRegister> ifRepresentable(const ImpedanceRegister& value) {
    if (!allFinite({value.resistance, value.reactance})) return std::nullopt;
    return value;
}
