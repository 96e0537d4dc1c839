/*
 * Turns the arguments into an invocation or a one-line refusal, and builds the help and version
 * texts. Parsing goes from left to right and stops at the first argument that optionTable does not
 * hold; options before it have already been applied. The help text is built from the same table,
 * so a new row is both recognised and listed.
 */
#include "ui/command_line.h"

#include <algorithm>
#include <cstdio>

namespace {

// Of the options that ask for something other than the calculator, the first one given decides.
void askFor(Invocation& invocation, Invocation::Request request) {
    // runCalculator counts as nothing asked yet: with "--version --help" the first call stores
    // showVersion and the second changes nothing.
    if (invocation.request == Invocation::Request::runCalculator) invocation.request = request;
}

constexpr CommandLineOption optionTable[] = {
    {"--help", "show this help and exit",
     [](Invocation& invocation) { askFor(invocation, Invocation::Request::showHelp); }},
    {"--version", "show the name and version and exit",
     [](Invocation& invocation) { askFor(invocation, Invocation::Request::showVersion); }},
};

// An argument as the refusal names it: in quotes, with control characters as \xHH, so that the
// refusal stays one line whatever was typed.
std::string quoted(std::string_view argument) {
    std::string text = "'";
    for (const char c : argument) {
        // Where char is signed, bytes from 0x80 up would be negative and pass the test below 0x20;
        // as unsigned they are copied unchanged. A tab becomes \x09.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\x%02X", byte);
            text += escape;
        } else {
            text += c;
        }
    }
    return text + "'";
}

std::string refusal(std::string_view what, std::string_view argument) {
    return std::string(what) + " " + quoted(argument) + " (try 'quelmar --help')";
}

}  // namespace

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    ParsedCommandLine parsed;
    for (const std::string_view argument : arguments) {
        // A lone "-" and an empty argument are not options, so both are refused as unexpected
        // arguments.
        const bool isOption = argument.size() > 1 && argument.front() == '-';
        if (!isOption) {
            parsed.refusal = refusal("unexpected argument", argument);
            return parsed;
        }
        // The whole argument must equal a name: "--hel" is an unknown option.
        const auto option = std::ranges::find(optionTable, argument, &CommandLineOption::name);
        if (option == std::end(optionTable)) {
            parsed.refusal = refusal("unknown option", argument);
            return parsed;
        }
        option->apply(parsed.invocation);
    }
    return parsed;
}

std::string helpText() {
    std::string text =
        "Usage: quelmar [OPTION]\n"
        "QUELMAR is an interactive calculator for radio-frequency impedance work in a\n"
        "text terminal of at least 80 by 25. Without an option it starts the calculator.\n"
        "\n"
        "Options:\n";
    const auto widest = std::ranges::max(optionTable, {}, [](const CommandLineOption& option) {
        return option.name.size();
    }).name.size();
    for (const CommandLineOption& option : optionTable) {
        text += "  ";
        text += option.name;
        // Pads the names to one column: "--version" has 9 characters and gets 2 blanks, "--help"
        // has 6 and gets 9 - 6 + 2 = 5.
        text.append(widest - option.name.size() + 2, ' ');
        text += option.summary;
        text += '\n';
    }
    text += "\nThe user manual is " QUELMAR_MANUAL_PATH ";\nthe manual page is quelmar(1).\n";
    return text;
}

std::string versionText() { return "quelmar " QUELMAR_VERSION "\n"; }
