/*
 * Runs the calculator on a BatchTerminal, which takes its keys from an open descriptor instead of
 * a user. runBatch opens the input, passes it with stdout to runBatchSession, and turns the
 * outcome into an exit status and at most one message on standard error. The session writes its
 * screens either once, after runCalculator has returned, or from an observer called at the waits
 * for a key.
 */
#include "ui/batch_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>

#include "terminal/batch_terminal.h"
#include "console/console.h"
#include "ui/main_loop.h"

namespace {

// The caller's string is cleared and refilled, so its storage serves again from one screen to the
// next.
void writeScreen(const BatchTerminal& terminal, GlyphEncoding encoding, std::string& text, std::FILE* output) {
    text.clear();
    appendScreenText(terminal.shownGrid(), encoding, text);
    std::fwrite(text.data(), 1, text.size(), output);
}

// The line above each screen of an every-screen run: which key the screen waits for, or that none came,
// and where the cursor stands, which tells a dialog's question from the command prompt.
void writeMarker(const BatchTerminal& terminal, bool keyFollows, std::FILE* output) {
    // keysRead() counts the keys already taken, so after four keys the marker names key 5.
    if (keyFollows)
        std::fprintf(output, "--- waiting for key %zu, cursor at row %d column %d ---\n", terminal.keysRead() + 1,
                     terminal.shownCursorRow(), terminal.shownCursorColumn());
    else
        std::fprintf(output, "--- the keys have run out, cursor at row %d column %d ---\n",
                     terminal.shownCursorRow(), terminal.shownCursorColumn());
}

void reportUnreadable(const std::string& file, int error) {
    std::fprintf(stderr, "quelmar: cannot read %s: %s\n", file == "-" ? "standard input" : file.c_str(),
                 std::strerror(error));
}

}  // namespace

BatchEnd runBatchSession(int input, std::FILE* output, GlyphEncoding encoding, bool everyScreen) {
    BatchTerminal terminal(input);
    std::string text;
    // Set before runCalculator so that the first wait is seen too. The lambda holds references to
    // this function's locals and is called while they are alive.
    if (everyScreen)
        terminal.observeWaits([&](const BatchTerminal& waiting, bool keyFollows) {
            if (waiting.readError() != 0) return;
            writeMarker(waiting, keyFollows, output);
            writeScreen(waiting, encoding, text, output);
        });
    Console console(terminal);
    BatchEnd end;
    end.quit = runCalculator(console, Opening::commandPrompt);
    end.readError = terminal.readError();
    // A failed read ends here, before any final screen is written.
    if (end.readError != 0) return end;
    if (!everyScreen)
        writeScreen(terminal, encoding, text, output);
    else if (end.quit)
        std::fputs("--- the quit has been confirmed: the program has ended ---\n", output);
    return end;
}

int runBatch(const BatchOptions& options) {
    // Only the character set follows the user's locale; numbers keep their decimal point.
    std::setlocale(LC_CTYPE, "");
    const bool fromStandardInput = options.file == "-";
    const int input = fromStandardInput ? STDIN_FILENO : open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        // errno is passed on at once, before another library call can change it.
        reportUnreadable(options.file, errno);
        return EXIT_FAILURE;
    }
    const BatchEnd end = runBatchSession(input, stdout, localeGlyphEncoding(), options.everyScreen);
    // Only a descriptor opened here is closed; standard input stays open.
    if (!fromStandardInput) close(input);
    if (end.readError != 0) {
        reportUnreadable(options.file, end.readError);
        return EXIT_FAILURE;
    }
    // ferror can report a write that failed earlier although fflush succeeds now. Clearing errno
    // first keeps an unrelated old error out of the message, which then goes without a reason.
    errno = 0;
    if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
        std::fprintf(stderr, "quelmar: cannot write to standard output%s%s\n", errno != 0 ? ": " : "",
                     errno != 0 ? std::strerror(errno) : "");
        return EXIT_FAILURE;
    }
    return EXIT_SUCCESS;
}
