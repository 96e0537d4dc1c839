#pragma once

#include <memory>
#include <stdexcept>

#include "console/terminal.h"

// Why the program cannot run where it was started: standard input or output is not a terminal, or the
// terminal type is not one that curses knows or can drive. what() says which, in a few words.
struct TerminalUnavailable : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Checks, without writing anything or changing a mode, that openCursesTerminal can take over the
// terminal: throws TerminalUnavailable as it would when it could not.
void checkCursesTerminal();

// Takes over the terminal on standard input and output through ncursesw: full screen, single keys
// without echo or output flow control, the 80 by 25 screen at the top left. The terminal is given back
// with the line modes it had at the start when the returned object is destroyed, by signal handlers on
// a signal that ends the program, and while the program is suspended (Ctrl-Z), after which it is taken
// again with the screen as it stood. Bytes become keys through TerminalInput, in the C library's locale
// (LC_CTYPE), which the caller sets.
// Throws TerminalUnavailable, having changed nothing, when there is no terminal to take over.
std::unique_ptr<Terminal> openCursesTerminal();
