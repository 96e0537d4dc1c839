#pragma once

#include <optional>

#include "core/impedance_register.h"

// Arithmetic on the X and Y registers. Each result is computed whole before anything is stored, and is
// nothing when it would leave the double range, so a refused operation leaves the registers as they were.

// The complex conjugate, in either form: the reactance negated, resistance and form kept.
ImpedanceRegister conjugate(const ImpedanceRegister& z);

// Two impedances in series: their series forms added field by field; series form. Nothing when either
// register is empty.
std::optional<ImpedanceRegister> seriesCombination(const ImpedanceRegister& x, const ImpedanceRegister& y);

// Two impedances in parallel: in parallel form, the resistances combine as Rp1 Rp2 / (Rp1 + Rp2) and the
// reactances as Xp1 Xp2 / (Xp1 + Xp2), each sum of magnitude below the division floor replaced by the
// floor; parallel form. Nothing when either register is empty.
std::optional<ImpedanceRegister> parallelCombination(const ImpedanceRegister& x, const ImpedanceRegister& y);

// Both values multiplied, or divided, by the factor; the form stays, also for an empty register.
std::optional<ImpedanceRegister> scaledBy(const ImpedanceRegister& z, double factor);
std::optional<ImpedanceRegister> dividedBy(const ImpedanceRegister& z, double factor);
