#pragma once

#include <string_view>

#include "core/calculator_state.h"

// What one typed entry line gives: the work register as far as the line was read and, for a line that
// is refused, the message that says why.
struct EntryReading {
    ImpedanceRegister work;
    std::string_view refusal;  // empty when the line is accepted
};

// Reads one impedance in the R-X format: the resistance, "+" for series or "&" for parallel form, and the
// reactance, or a capacitance or inductance at the frequency of the settings. The work register of the
// state is the starting point: the fields are written as the line is read, so a refusal keeps those read
// before it. Touches no screen and no register of the state.
EntryReading readEntryLine(std::string_view line, const CalculatorState& state);
