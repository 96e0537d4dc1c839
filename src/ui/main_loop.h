#pragma once

#include <vector>

#include "console/console.h"
#include "ui/session.h"

// Where a run begins: on the help screen, which waits for a key, or straight at the command prompt as if
// the help screen had just been left.
enum class Opening { helpScreen, commandPrompt };

// The start-up screens: the help screen until a key (unless the opening skips it), then the status line
// and the first tape block.
void startUp(Session& session, Opening opening = Opening::helpScreen);

enum class PassResult { carryOn, quit };

// One pass of the key loop: the prompt glyph, one key, and the entry or command it starts, with what it
// shows and then the tape block or the blanked prompt area. Returns quit once the user has confirmed the
// quit dialog.
PassResult runKeyLoopPass(Session& session);

// Runs the calculator on the console: start-up, then the key loop until the user confirms the quit dialog
// (returns true) or the terminal has no more keys (returns false). Every outcome goes to the observers too,
// the end of the session last.
bool runCalculator(Console& console, Opening opening = Opening::helpScreen,
                   std::vector<OutcomeObserver> observers = {});
