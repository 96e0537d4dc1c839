#pragma once

#include "console/key.h"
#include "ui/session.h"

// The impedance entry and the commands that work on X and Y. Each either changes the registers, and a tape
// block follows, or changes nothing; a result beyond the double range is refused with "Can't be done".

// An impedance entry at the prompt, started by its first key (a digit or "."): writes the key behind the
// prompt glyph, reads the rest of the line and pushes the impedance the whole line gives onto the
// register stack, or shows why the line is refused.
CommandResult parseEntry(Session& session, Key firstKey);

// E: X and Y exchanged.
CommandResult exchangeCommand(Session& session);

// S: X to series form; nothing when it is in series form already.
CommandResult toSeries(Session& session);

// P: X to parallel form; nothing when it is in parallel form already.
CommandResult toParallel(Session& session);

// J: X conjugated.
CommandResult conjugateX(Session& session);

// +: X and Y in series into X, Y left empty; "Can't be done" when either is empty.
CommandResult addSeries(Session& session);

// &: X and Y in parallel into X, Y left empty; "Can't be done" when either is empty.
CommandResult addParallel(Session& session);

// * and /: X scaled by a typed factor, which the tape block's label shows; a factor of 0 changes nothing.
CommandResult multiplyX(Session& session);
CommandResult divideX(Session& session);

// T: a typed length of lossless line of impedance Z0 added in series with X, X being the load at its far
// end. A whole number of half wavelengths changes nothing.
CommandResult addTransmissionLine(Session& session);
