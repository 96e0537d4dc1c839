#pragma once

#include <vector>

#include "console/terminal.h"
#include "outcome/outcome.h"
#include "session/session.h"

// One turn of the key loop: shows the terminal the screen the session waits on, takes the key the
// terminal delivers and pushes it into the session. Returns what the key caused, or at the end of the
// keys the session's end; `keysLeft` is false then.
struct Turn {
    const std::vector<Outcome>& outcomes;
    bool keysLeft;
};
Turn takeTurn(Session& session, Terminal& terminal);

// The screen's part of a step that is not drawn on the console: the terminal rings the bell of each Bell.
void ringBells(Terminal& terminal, const std::vector<Outcome>& outcomes);

// The key loop of a session that nothing records: turns until the user confirms the quit (returns true)
// or the terminal has no more keys (returns false).
bool runKeyLoop(Session& session, Terminal& terminal);
