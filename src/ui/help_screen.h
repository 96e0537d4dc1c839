#pragma once

#include "ui/session.h"

// The command menu on a full screen; waits for one key and leaves row 25 blank.
void showHelpScreen(Session& session);

// The H command: the help screen over the register tape, which comes back afterwards.
void helpCommand(Session& session);
