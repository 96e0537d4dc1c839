#pragma once

#include <optional>

#include "core/impedance_register.h"

// Conversions between the two ways of writing one impedance: a resistance in series with a reactance
// (Z = Rs + jXs) and a resistance in parallel with a reactance (Z = Rp jXp / (Rp + jXp)). Each gives
// nothing when a step leaves the double range.

// The series form of a register taken as parallel (an empty register is taken as parallel too):
// Rs = Rp Xp^2 / (Rp^2 + Xp^2), Xs = Rp^2 Xp / (Rp^2 + Xp^2); series form.
std::optional<ImpedanceRegister> seriesEquivalent(const ImpedanceRegister& parallel);

// A register in series form: itself unless it is in parallel form, else its series equivalent.
std::optional<ImpedanceRegister> inSeriesForm(const ImpedanceRegister& z);

// The parallel form of a register taken as series (an empty register is taken as series too):
// Rp = (Rs^2 + Xs^2) / Rs, Xp = (Rs^2 + Xs^2) / Xs; parallel form. A resistance below the division floor
// (every negative one too) and a reactance smaller than it in magnitude are raised to the floor first,
// so a pure reactance gets a very large parallel resistance and a pure resistance a very large parallel
// reactance: the open circuit that stands for "no element in parallel".
std::optional<ImpedanceRegister> parallelEquivalent(const ImpedanceRegister& series);
