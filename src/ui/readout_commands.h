#pragma once

#include "ui/session.h"

// Read-outs of the X register on the message line. Each waits for a key, redraws the status line and
// clears the redisplay flag; none changes a register.

// Q: the quality factor of X.
void showQualityFactor(Session& session);

// W: VSWR and return loss of X against Z0, and against 50 ohms too when Z0 is another value.
void showVswr(Session& session);

// One W line after its heading: VSWR and, unless the match is exact, return loss of the series-form
// `load` against the reference impedance, or "Can't be done". Writes no line end and does not wait for a
// key.
void showVswrLine(Session& session, const ImpedanceRegister& load, double referenceImpedance);

// X: the inductance or capacitance that has the reactance of X at the frequency.
void showInductanceOrCapacitance(Session& session);

// L: the length of short-circuited line of impedance Z0 whose input reactance is that of X.
void showLineLength(Session& session);
