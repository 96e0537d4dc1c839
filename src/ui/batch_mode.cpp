#include "ui/batch_mode.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "terminal/batch_terminal.h"
#include "console/console.h"
#include "terminal/shown_name.h"
#include "ui/main_loop.h"

namespace {

void writeScreen(const BatchTerminal& terminal, GlyphEncoding encoding, std::string& text, std::FILE* output) {
    text.clear();
    appendScreenText(terminal.shownGrid(), encoding, text);
    std::fwrite(text.data(), 1, text.size(), output);
}

// The line above each screen of an every-screen run: which key the screen waits for, or that none came,
// and where the cursor stands, which tells a dialog's question from the command prompt.
void writeMarker(const BatchTerminal& terminal, bool keyFollows, std::FILE* output) {
    if (keyFollows)
        std::fprintf(output, "--- waiting for key %zu, cursor at row %d column %d ---\n", terminal.keysRead() + 1,
                     terminal.shownCursorRow(), terminal.shownCursorColumn());
    else
        std::fprintf(output, "--- the keys have run out, cursor at row %d column %d ---\n",
                     terminal.shownCursorRow(), terminal.shownCursorColumn());
}

void reportUnreadable(const std::string& file, int error) {
    const std::string name = file == "-" ? "standard input" : shownName(file);
    std::fprintf(stderr, "quelmar: cannot read %s: %s\n", name.c_str(), std::strerror(error));
}

}  // namespace

BatchEnd runBatchSession(int input, std::FILE* output, GlyphEncoding encoding, bool everyScreen,
                         std::vector<OutcomeObserver> observers) {
    BatchTerminal terminal(input);
    std::string text;
    BatchEnd end;
    if (everyScreen)
        terminal.observeWaits([&](const BatchTerminal& waiting, bool keyFollows) {
            if (waiting.readError() != 0) return false;
            errno = 0;
            writeMarker(waiting, keyFollows, output);
            writeScreen(waiting, encoding, text, output);
            if (!std::ferror(output)) return true;
            end.writeError = errno != 0 ? errno : -1;  // no more keys: nothing of them could be shown
            return false;
        });
    Console console(terminal);
    end.quit = runCalculator(console, Opening::commandPrompt, std::move(observers));
    end.readError = terminal.readError();
    if (end.readError != 0) return end;
    if (!everyScreen)
        writeScreen(terminal, encoding, text, output);
    else if (end.quit)
        std::fputs("--- the quit has been confirmed: the program has ended ---\n", output);
    return end;
}

int runBatch(const BatchOptions& options, std::vector<OutcomeObserver> observers) {
    const bool fromStandardInput = options.file == "-";
    const int input = fromStandardInput ? STDIN_FILENO : open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        reportUnreadable(options.file, errno);
        return EXIT_FAILURE;
    }
    const BatchEnd end = runBatchSession(input, stdout, localeGlyphEncoding(), options.everyScreen, std::move(observers));
    if (!fromStandardInput) close(input);
    if (end.readError != 0) {
        reportUnreadable(options.file, end.readError);
        return EXIT_FAILURE;
    }
    errno = 0;
    if (end.writeError == 0 && std::fflush(stdout) == 0 && !std::ferror(stdout)) return EXIT_SUCCESS;
    const int error = end.writeError != 0 ? end.writeError : errno;
    std::fprintf(stderr, "quelmar: cannot write to standard output%s%s\n", error > 0 ? ": " : "",
                 error > 0 ? std::strerror(error) : "");
    return EXIT_FAILURE;
}
