#pragma once

#include "ui/session.h"

// T: a typed length of lossless line of impedance Z0 added in series with X, X being the load at its far
// end. A whole number of half wavelengths changes nothing and gets no tape block.
void addTransmissionLine(Session& session);
