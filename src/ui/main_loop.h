#pragma once

#include "console/console.h"
#include "ui/session.h"

// Fills the prefix table and sets pi and the start-up settings; registers and memories start empty.
void initialiseState(CalculatorState& state);

// The start-up screens: the help screen until a key, then the status line and the first tape block.
void startUp(Session& session);

enum class PassOutcome { carryOn, quit };

// One pass of the key loop: the prompt glyph, one key, and the entry or command it starts, with the tape
// block or the blanked prompt area after it. Returns quit once the user has confirmed the quit dialog.
PassOutcome runKeyLoopPass(Session& session);

// Runs the calculator on the console: start-up, then the key loop until the user confirms the quit dialog
// (returns true) or the terminal has no more keys (returns false).
bool runCalculator(Console& console);
