#pragma once

#include "console/terminal.h"
#include "session/session.h"

// One turn of the key loop: shows the terminal the screen the session waits on, takes the key the
// terminal delivers and pushes it into the session. False when the terminal has no more keys, the
// session's end having gone to its observers.
bool pressNextKey(Session& session, Terminal& terminal);

// The key loop: turns until the user confirms the quit (returns true) or the terminal has no more keys
// (returns false).
bool runKeyLoop(Session& session, Terminal& terminal);
