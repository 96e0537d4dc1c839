#pragma once

#include "console/console.h"
#include "core/calculator_state.h"

// What every command works on: the calculator's state and the console it draws on.
struct Session {
    Console& console;
    CalculatorState& state;
};

// A command of the key table: works on the session in place, takes and returns nothing.
using Command = void (*)(Session&);
