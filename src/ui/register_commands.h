#pragma once

#include "ui/session.h"

// The commands that work on X and Y alone. Each either changes the registers and leaves the redisplay
// flag set, so a tape block follows, or changes nothing and clears it; a result beyond the double range
// is refused with "Can't be done".

// E: X and Y exchanged.
void exchangeCommand(Session& session);

// S: X to series form; nothing when it is in series form already.
void toSeries(Session& session);

// P: X to parallel form; nothing when it is in parallel form already.
void toParallel(Session& session);

// J: X conjugated.
void conjugateX(Session& session);

// +: X and Y in series into X, Y left empty; "Can't be done" when either is empty.
void addSeries(Session& session);

// &: X and Y in parallel into X, Y left empty; "Can't be done" when either is empty.
void addParallel(Session& session);

// * and /: X scaled by a typed factor; a factor of 0 changes nothing.
void multiplyX(Session& session);
void divideX(Session& session);
