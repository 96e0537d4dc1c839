#pragma once

#include "ui/session.h"

// An impedance entry at the prompt: writes the key the main loop has kept as the operation label, reads
// the rest of the line and pushes the impedance it gives onto the register stack, or shows why the line
// is refused through showError. The operation label is empty afterwards.
void parseEntry(Session& session);
