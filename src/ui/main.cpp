#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "console/console.h"
#include "console/curses_terminal.h"
#include "ui/batch_mode.h"
#include "ui/main_loop.h"

namespace {

constexpr int usageErrorStatus = 2;

// ----- command line ----------------------------------------------------------------------------------

// What the command line asks for: the calculator in the terminal, or a batch run.
struct Invocation {
    std::optional<BatchOptions> batch;
};

// One line on standard error for a command line that cannot be followed, with the hint to the help.
void reportUsageError(const std::string& what) {
    std::fprintf(stderr, "quelmar: %s; try 'quelmar --help'\n", what.c_str());
}

// `quelmar`, `quelmar --batch [--every-screen] [FILE]` in any order, "-" for standard input, and "--"
// before a FILE that starts with "-". std::nullopt, with the error reported, for anything else.
std::optional<Invocation> parseInvocation(int argc, char** argv) {
    bool batch = false;
    bool everyScreen = false;
    std::optional<std::string> file;
    bool optionsEnded = false;
    for (int i = 1; i < argc; ++i) {
        const std::string argument = argv[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && argument == "--batch") {
            batch = true;
        } else if (!optionsEnded && argument == "--every-screen") {
            everyScreen = true;
        } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            reportUsageError("unknown option '" + argument + "'");
            return std::nullopt;
        } else if (file) {
            reportUsageError("one FILE at most, and '" + argument + "' is a second");
            return std::nullopt;
        } else {
            file = argument;
        }
    }
    if (everyScreen && !batch) {
        reportUsageError("--every-screen is valid only with --batch");
        return std::nullopt;
    }
    if (file && !batch) {
        reportUsageError("unexpected argument '" + *file + "', valid only after --batch");
        return std::nullopt;
    }
    Invocation invocation;
    if (batch) invocation.batch = BatchOptions{file.value_or("-"), everyScreen};
    return invocation;
}

// ----- the calculator in the terminal ----------------------------------------------------------------

// Exit status 0 after the user has confirmed the quit dialog; 1, with one line on standard error, when
// there is no terminal to run on or the terminal has closed.
int runInTerminal() {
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

}  // namespace

// Runs the calculator on the terminal it was started in, or with --batch on keys from a file or a pipe.
// A bad option or argument: one line on standard error and exit status 2. A signal that ends the program
// leaves the terminal restored and shows in the exit status.
int main(int argc, char** argv) {
    const std::optional<Invocation> invocation = parseInvocation(argc, argv);
    if (!invocation) return usageErrorStatus;
    if (invocation->batch) return runBatch(*invocation->batch);
    return runInTerminal();
}
