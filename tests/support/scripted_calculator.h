#pragma once

#include <string_view>

#include "console/console.h"
#include "core/calculator_state.h"
#include "session/key_loop.h"
#include "session/session.h"
#include "terminal/scripted_terminal.h"

// The whole calculator on the scripted terminal, as a user at the keyboard drives it.
struct ScriptedCalculator {
    ScriptedTerminal terminal;
    Console console{terminal};
    Session session{console};
    CalculatorState& state = session.state();
    bool quit = false;  // the user confirmed the quit dialog

    // Starts the program (a blank leaves the help screen) and types the keys. The run stops where the keys
    // run out, so the screen shows what the user sees while the program waits for the next key.
    void start(std::string_view keys = "") {
        terminal.type(" ");
        type(keys);
    }

    // Types more keys, from wherever the run stopped.
    void type(std::string_view keys) {
        terminal.type(keys);
        quit = runKeyLoop(session, terminal);
    }
};
