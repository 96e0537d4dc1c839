#pragma once

#include <string_view>

#include "console/console.h"
#include "core/calculator_state.h"
#include "terminal/scripted_terminal.h"
#include "ui/main_loop.h"
#include "ui/session.h"

// The whole calculator on the scripted terminal, as a user at the keyboard drives it.
struct ScriptedCalculator {
    ScriptedTerminal terminal;
    Console console{terminal};
    CalculatorState state;
    Session session{console, state};
    bool quit = false;  // the user confirmed the quit dialog

    // Starts the program (a blank leaves the help screen) and types the keys. The run stops where the keys
    // run out, so the screen shows what the user sees while the program waits for the next key.
    void start(std::string_view keys = "") {
        terminal.type(" ");
        terminal.type(keys);
        try {
            startUp(session);
        } catch (const SessionEnded&) {
            return;
        }
        runKeys();
    }

    // Types more keys. Only after a run that stopped at the command prompt: a run that stopped inside a
    // dialog or a message cannot be resumed there, so such a test types all its keys to start().
    void type(std::string_view keys) {
        terminal.type(keys);
        runKeys();
    }

private:
    void runKeys() {
        try {
            while (!quit) quit = runKeyLoopPass(session) == PassResult::quit;
        } catch (const SessionEnded&) {
        }
    }
};
