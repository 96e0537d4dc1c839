#pragma once

#include "commands/command.h"

// Read-outs of the X register on the message line, each until a key is pressed; none changes a register.

// Q: the quality factor of X.
Reply showQualityFactor(CalculatorState& state);

// W: VSWR and return loss of X against Z0, and against 50 ohms too when Z0 is another value.
Reply showVswr(CalculatorState& state);

// X: the inductance or capacitance that has the reactance of X at the frequency, after the notice "Zero
// reactance" where X has none.
Reply showInductanceOrCapacitance(CalculatorState& state);

// L: the length of short-circuited line of impedance Z0 whose input reactance is that of X.
Reply showLineLength(CalculatorState& state);

// N: the lossless L-networks that match X (in series form) to Z0 at the frequency (lNetworks), each
// element with its capacitor or inductor; where X is Z0, a read-out without networks and the notice
// "Already matched"; "Can't be done" where no network exists or the frequency is 0.
Reply showMatchingNetworks(CalculatorState& state);

// G: the reflection coefficient of X (in series form) against Z0, its angle and the mismatch loss;
// refused where W refuses.
Reply showReflection(CalculatorState& state);

// A: the admittance G + jB of X; "Can't be done" for 0 + j0.
Reply showAdmittance(CalculatorState& state);

// H: the help screen over the register tape.
Reply showHelp(CalculatorState& state);
