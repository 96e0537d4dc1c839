#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <optional>
#include <vector>

#include "console/console.h"
#include "terminal/curses_terminal.h"
#include "ui/batch_mode.h"
#include "ui/command_line.h"
#include "ui/main_loop.h"
#include "ui/tape_log.h"

namespace {

// Runs the calculator on the terminal it was started in. Exit status 0 after the user has confirmed the
// quit dialog; 1, with one line on standard error, when there is no terminal to run on or the terminal
// has closed. A signal that ends the program leaves the terminal restored and shows in the exit status.
int runOnTerminal(std::vector<OutcomeObserver> observers) {
    bool quitConfirmed = false;
    try {
        const std::unique_ptr<Terminal> terminal = openCursesTerminal();
        Console console(*terminal);
        quitConfirmed = runCalculator(console, Opening::helpScreen, std::move(observers));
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

// Writes the help or the version text; exit status 1 when standard output cannot take it.
int printToStandardOutput(const std::string& text) {
    if (std::fputs(text.c_str(), stdout) < 0 || std::fflush(stdout) != 0) {
        std::perror("quelmar: standard output");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}

// Runs the calculator as the command line asks, with the tape log of --tape when it asks for one. A tape
// file that cannot be opened ends the program before anything else, with one line on standard error.
int runCalculatorAsAsked(const Invocation& invocation) {
    std::optional<TapeLog> tape;
    if (invocation.tapeFile) {
        const int file = openTapeFile(*invocation.tapeFile);
        if (file < 0) {
            std::fprintf(stderr, "quelmar: cannot open the tape log %s: %s\n",
                         quotedArgument(*invocation.tapeFile).c_str(), std::strerror(errno));
            return EXIT_FAILURE;
        }
        tape.emplace(file, localeGlyphEncoding(), std::time(nullptr));
    }
    if (!invocation.batch)
        return runOnTerminal(tape ? std::vector{tapeObserver(*tape)} : std::vector<OutcomeObserver>{});
    bool tapeFailed = false;
    std::vector<OutcomeObserver> observers;
    if (tape) observers.push_back(batchTapeObserver(*tape, quotedArgument(*invocation.tapeFile), tapeFailed));
    const int status = runBatch(invocation.batchOptions, std::move(observers));
    // A log that could not be kept counts above an error message of the run (troubledRunStatus).
    return tapeFailed && (status == EXIT_SUCCESS || status == troubledRunStatus) ? EXIT_FAILURE : status;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Only the character set follows the user's locale, for the keys, the glyphs and the names in messages;
    // numbers keep their decimal point.
    std::setlocale(LC_CTYPE, "");
    const ParsedCommandLine commandLine = parseCommandLine(argumentsAfterName(argc, argv));
    if (commandLine.refusal) {
        std::fprintf(stderr, "quelmar: %s\n", commandLine.refusal->c_str());
        return refusedCommandLineStatus;
    }
    switch (commandLine.invocation.request) {
    case Invocation::Request::showHelp: return printToStandardOutput(helpText());
    case Invocation::Request::showVersion: return printToStandardOutput(versionText());
    case Invocation::Request::runCalculator: break;
    }
    return runCalculatorAsAsked(commandLine.invocation);
}
