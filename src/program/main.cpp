#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <ctime>
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "batch/batch_mode.h"
#include "console/console.h"
#include "program/command_line.h"
#include "record/session_records.h"
#include "record/tape_log.h"
#include "terminal/curses_terminal.h"

namespace {

// How long the end of a run waits for a slow reader of the tape log to take what it has not yet taken.
constexpr int tapePatienceMilliseconds = 1000;

// The tape log of --tape, opened when the session starts: a run refused before that leaves no file.
class TapeLogOfRun {
public:
    explicit TapeLogOfRun(const Invocation& invocation)
        : path_(invocation.tapeFile), settings_(invocation.batchOptions.settings) {}

    // Opens the log where one is asked for; the line for standard error when it cannot be opened.
    std::optional<std::string> open() {
        if (!path_) return std::nullopt;
        const int file = openTapeFile(*path_);
        if (file < 0)
            return "quelmar: cannot open the tape log " + quotedArgument(*path_) + ": " + std::strerror(errno);
        log_.emplace(file, localeGlyphEncoding(), std::time(nullptr), settings_);
        return std::nullopt;
    }

    // The records of a session on the terminal.
    SessionRecords terminalRecords() { return {log_ ? &*log_ : nullptr}; }
    // The tape of a batch run, whose failure standard error says as it comes.
    BatchTape batchTape() { return {log_ ? &*log_ : nullptr, path_ ? quotedArgument(*path_) : std::string()}; }

    // After the session: gives a slow reader what still waits. False, with one line on standard error,
    // when what waits could not be written.
    bool finish() {
        if (!log_) return true;
        const auto stopped = log_->finish(tapePatienceMilliseconds);
        if (stopped) reportStoppedTapeLog(quotedArgument(*path_), *stopped);
        return !stopped;
    }

    // The log stopped at some point of the run, or at its end.
    bool stopped() const { return log_ && log_->stopped(); }

private:
    std::optional<std::string> path_;
    Settings settings_;  // those the session starts with, which the header shows
    std::optional<TapeLog> log_;
};

// Runs the calculator on the terminal it was started in. Exit status 0 after the user has confirmed the
// quit dialog; 1, with one line on standard error, when there is no terminal to run on, the terminal
// has closed, or the tape log cannot be opened or kept. A signal that ends the program leaves the
// terminal restored and shows in the exit status.
int runOnTerminal(TapeLogOfRun& tape, const Settings& settings, const PartsChoice& parts) {
    bool quitConfirmed = false;
    try {
        // The tape log is opened once the terminal is known to be usable, and before it is touched.
        checkCursesTerminal();
        if (const auto refusal = tape.open()) {
            std::fprintf(stderr, "%s\n", refusal->c_str());
            return EXIT_FAILURE;
        }
        const std::unique_ptr<Terminal> terminal = openCursesTerminal();
        Console console(*terminal);
        CalculatorState start;
        start.settings = settings;
        start.parts = parts;
        Session session(console, Opening::helpScreen, start);
        quitConfirmed = runRecordedKeyLoop(session, *terminal, tape.terminalRecords());
    } catch (const TerminalUnavailable& reason) {
        std::fprintf(stderr, "quelmar: %s\n", reason.what());
        return EXIT_FAILURE;
    }
    const bool tapeKept = tape.finish();
    if (!quitConfirmed) {
        std::fputs("quelmar: the terminal has closed\n", stderr);
        return EXIT_FAILURE;
    }
    return tapeKept ? EXIT_SUCCESS : EXIT_FAILURE;
}

// The manuals of a clone, when the program runs from its build tree (build/PRESET/quelmar, with the
// page built beside it and QUELMAR.TXT two folders up) rather than from where it was installed.
std::optional<ManualsInTree> manualsInBuildTree() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return std::nullopt;
    const std::filesystem::path page = program.parent_path() / "quelmar.1.gz";
    const std::filesystem::path manual = program.parent_path().parent_path().parent_path() / "QUELMAR.TXT";
    if (!std::filesystem::is_regular_file(page, error) || !std::filesystem::is_regular_file(manual, error))
        return std::nullopt;
    return ManualsInTree{manual.string(), page.string()};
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
// file that cannot be opened ends the program before the session starts, with one line on standard error.
int runCalculatorAsAsked(const Invocation& invocation) {
    TapeLogOfRun tape(invocation);
    if (!invocation.batch) return runOnTerminal(tape, invocation.batchOptions.settings, invocation.batchOptions.parts);
    // A write past the file-size limit fails with EFBIG and is reported, rather than ending the run.
    std::signal(SIGXFSZ, SIG_IGN);
    const int status = runBatch(invocation.batchOptions, [&tape]() -> std::variant<BatchTape, int> {
        if (const auto refusal = tape.open()) {
            std::fprintf(stderr, "%s\n", refusal->c_str());
            return EXIT_FAILURE;
        }
        return tape.batchTape();
    });
    // A log that could not be kept, during the run or at its end, counts above an error message of the
    // run (troubledRunStatus).
    const bool tapeKept = tape.finish() && !tape.stopped();
    return !tapeKept && (status == EXIT_SUCCESS || status == troubledRunStatus) ? EXIT_FAILURE : status;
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
    case Invocation::Request::showHelp: return printToStandardOutput(helpText(manualsInBuildTree()));
    case Invocation::Request::showVersion: return printToStandardOutput(versionText());
    case Invocation::Request::runCalculator: break;
    }
    try {
        return runCalculatorAsAsked(commandLine.invocation);
    } catch (const std::bad_alloc&) {
        // The terminal has been given back on the way here (every owner of it restores as it goes).
        std::fputs("quelmar: out of memory\n", stderr);
        return EXIT_FAILURE;
    }
}
