#pragma once

#include "commands/command.h"

// Read-outs of the X register on the message line, each until a key is pressed; none changes a register.

// Q: the quality factor of X.
Reply showQualityFactor(CalculatorState& state, const Answer&);

// W: VSWR and return loss of X against Z0, and against 50 ohms too when Z0 is another value.
Reply showVswr(CalculatorState& state, const Answer&);

// X: the inductance or capacitance that has the reactance of X at the frequency, after the notice "Zero
// reactance" where X has none.
Reply showInductanceOrCapacitance(CalculatorState& state, const Answer&);

// L: the length of short-circuited line of impedance Z0 whose input reactance is that of X.
Reply showLineLength(CalculatorState& state, const Answer&);

// H: the help screen over the register tape.
Reply showHelp(CalculatorState& state, const Answer&);
