#pragma once

#include "ui/session.h"

// Reads one impedance typed in the R-X format behind the key the main loop has kept as the operation
// label, and pushes it onto the register stack, or refuses it with one message through showError.
void parseEntry(Session& session);
