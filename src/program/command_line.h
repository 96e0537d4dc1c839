#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_mode.h"

// The exit status after a refused command line.
constexpr int refusedCommandLineStatus = refusedInputStatus;

// What a command line asks the program to do.
struct Invocation {
    enum class Request { runCalculator, showHelp, showVersion };
    Request request = Request::runCalculator;
    bool batch = false;         // --batch: the calculator runs on keys from a file or a pipe, not a terminal
    BatchOptions batchOptions;  // what --batch and its options ask of that run; its settings, those the session
                                // starts with in the terminal too
    std::optional<std::string> tapeFile;  // --tape FILE: where the session's tape is written as it goes
};

// What an option needs beside it: nothing, --batch, or a band (--sweep or --load, with --batch).
enum class OptionNeeds { nothing, batch, band };

// One option of the command line: a row of the option table. A value may follow as the next argument or
// after "=" in the same one (--tape=FILE), as GNU programs take it.
struct CommandLineOption {
    std::string_view name;     // exactly as typed, "--help"
    std::string_view operand;  // how the help text shows what may follow it, "[FILE]"; empty for none
    std::string_view summary;  // its line in the help text
    OptionNeeds needs;         // refused without it, naming the first such option in the table's order
    void (*apply)(Invocation&);
    // For an option that takes the next argument as its value (and has no apply): takes it, or gives the
    // reason the value is refused.
    std::optional<std::string> (*applyValue)(Invocation&, std::string_view value) = nullptr;
    // For an option whose value may be left out (it has both): whether the next argument is its value;
    // when it is not, apply is called and the argument read on its own.
    bool (*takesValue)(std::string_view next) = nullptr;
};

// The command line read: the invocation, or why it was refused.
struct ParsedCommandLine {
    Invocation invocation;
    std::optional<std::string> refusal;  // one line for standard error, without the program's name
};

// The arguments that follow the program's name in main's argc and argv: none where the program was
// started without even its name (argc 0, which exec allows).
std::vector<std::string_view> argumentsAfterName(int argc, const char* const argv[]);

// Reads the arguments that follow the program's name. Every argument must be an option of the table,
// or the value that follows an option that takes one (as --tape FILE, or --tape=FILE), except for one FILE of --batch
// ("-" for standard input; one that starts with "-" follows "--"); the first unknown option or other
// argument, or an option without its value, refuses the whole line. Needs no terminal.
ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments);

// Where the user manual and the manual page are for a program run from the build tree of a clone,
// which has installed neither.
struct ManualsInTree {
    std::string manual;      // the clone's QUELMAR.TXT
    std::string manualPage;  // the page built beside the program
};

// What --help prints: what the program is, the options of the table and where the user manual is: the
// installed one, or the clone's own files.
std::string helpText(const std::optional<ManualsInTree>& inTree = std::nullopt);

// What --version prints: the program's name and version, one line.
std::string versionText();

// An argument as the messages on standard error name it: in quotes, control characters as \xHH, so that
// the message stays one line whatever was typed.
std::string quotedArgument(std::string_view argument);
