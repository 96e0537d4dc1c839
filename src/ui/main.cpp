#include <cstdio>
#include <cstdlib>
#include <memory>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "ui/main_loop.h"

// Runs the calculator on the terminal it was started in. Exit status 0 after the user has confirmed the
// quit dialog; 1, with one line on standard error, when there is no terminal to run on or the terminal
// has closed. A signal that ends the program leaves the terminal restored and shows in the exit status.
int main() {
    bool quitConfirmed = false;
    try {
        const std::unique_ptr<Terminal> terminal = openCursesTerminal();
        Console console(*terminal);
        quitConfirmed = runCalculator(console);
    } catch (const TerminalUnavailable& reason) {
        std::fprintf(stderr, "quelmar: %s\n", reason.what());
        return EXIT_FAILURE;
    }
    if (!quitConfirmed) {
        std::fputs("quelmar: the terminal has closed\n", stderr);
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
