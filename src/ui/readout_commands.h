#pragma once

#include "ui/session.h"

// Read-outs of the X register on the message line, each until a key is pressed; none changes a register.

// Q: the quality factor of X.
CommandResult showQualityFactor(Session& session);

// W: VSWR and return loss of X against Z0, and against 50 ohms too when Z0 is another value.
CommandResult showVswr(Session& session);

// X: the inductance or capacitance that has the reactance of X at the frequency, after the notice "Zero
// reactance" where X has none.
CommandResult showInductanceOrCapacitance(Session& session);

// L: the length of short-circuited line of impedance Z0 whose input reactance is that of X.
CommandResult showLineLength(Session& session);
