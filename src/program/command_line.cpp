#include "program/command_line.h"

#include <algorithm>

#include "terminal/shown_name.h"

namespace {

// Of the options that ask for something other than the calculator, the first one given decides.
void askFor(Invocation& invocation, Invocation::Request request) {
    if (invocation.request == Invocation::Request::runCalculator) invocation.request = request;
}

constexpr CommandLineOption optionTable[] = {
    {"--help", "", "show this help and exit",
     [](Invocation& invocation) { askFor(invocation, Invocation::Request::showHelp); }},
    {"--version", "", "show the name and version and exit",
     [](Invocation& invocation) { askFor(invocation, Invocation::Request::showVersion); }},
    {"--batch", "[FILE]", "keys from FILE or standard input; write the last screen",
     [](Invocation& invocation) { invocation.batch = true; }},
    {"--every-screen", "", "with --batch: write the screen at every wait for a key",
     [](Invocation& invocation) { invocation.batchOptions.everyScreen = true; }},
    {"--json", "", "with --batch: every result as a JSON line, not the screen",
     [](Invocation& invocation) { invocation.batchOptions.json = true; }},
    {"--keys", "", "with --batch: keys written as words, as the manual writes them",
     [](Invocation& invocation) { invocation.batchOptions.keyScript = true; }},
    {"--tape", "FILE", "append the session's tape and results to FILE as they come", nullptr,
     [](Invocation& invocation, std::string_view file) { invocation.tapeFile = std::string(file); }},
};

constexpr std::string_view endOfOptions = "--";

// An argument as the refusal names it: in quotes, shown safely (shownName), so that the refusal stays one
// line whatever was typed.
std::string quoted(std::string_view argument) {
    std::string text = "'";
    text += shownName(argument);
    text += '\'';
    return text;
}

std::string refusal(std::string_view what, std::string_view argument) {
    return std::string(what) + " " + quoted(argument) + " (try 'quelmar --help')";
}

// An option as the help text shows it, with what may follow it.
std::string usage(const CommandLineOption& option) {
    std::string shown(option.name);
    if (!option.operand.empty()) (shown += ' ') += option.operand;
    return shown;
}

// The first option given that only a batch run takes, if any.
std::optional<std::string_view> batchOnlyOption(const BatchOptions& options) {
    if (options.everyScreen) return "--every-screen";
    if (options.json) return "--json";
    if (options.keyScript) return "--keys";
    return std::nullopt;
}

}  // namespace

std::vector<std::string_view> argumentsAfterName(int argc, const char* const argv[]) {
    if (argc < 2) return {};
    return {argv + 1, argv + argc};
}

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    ParsedCommandLine parsed;
    Invocation& invocation = parsed.invocation;
    std::optional<std::string_view> file;
    bool optionsEnded = false;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::string_view argument = *next;
        if (!optionsEnded && argument == endOfOptions) {
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            const auto option = std::ranges::find(optionTable, argument, &CommandLineOption::name);
            if (option == std::end(optionTable)) {
                parsed.refusal = refusal("unknown option", argument);
                return parsed;
            }
            if (!option->applyValue) {
                option->apply(invocation);
            } else if (++next != arguments.end()) {
                option->applyValue(invocation, *next);
            } else {
                parsed.refusal = refusal(std::string("without its ") + std::string(option->operand) + ", the option", argument);
                return parsed;
            }
        } else if (file) {
            parsed.refusal = refusal("a second FILE", argument);
            return parsed;
        } else {
            file = argument;
        }
    }
    if (file && !invocation.batch)
        parsed.refusal = refusal("unexpected argument", *file);
    else if (const auto batchOnly = batchOnlyOption(invocation.batchOptions); batchOnly && !invocation.batch)
        parsed.refusal = refusal("without --batch, the option", *batchOnly);
    else if (invocation.batchOptions.everyScreen && invocation.batchOptions.json)
        parsed.refusal = refusal("with --every-screen, the option", "--json");
    else if (file)
        invocation.batchOptions.file = std::string(*file);
    return parsed;
}

std::string helpText(const std::optional<ManualsInTree>& inTree) {
    std::string text =
        "Usage: quelmar [--tape FILE]\n"
        "       quelmar --help\n"
        "       quelmar --version\n"
        "       quelmar --batch [--every-screen|--json] [--keys] [--tape FILE] [FILE]\n"
        "\n"
        "QUELMAR is an interactive calculator for radio-frequency impedance work in a\n"
        "text terminal of at least 80 by 25. Without an option it starts the calculator.\n"
        "\n"
        "Options:\n";
    std::size_t widest = 0;
    for (const CommandLineOption& option : optionTable) widest = std::max(widest, usage(option).size());
    for (const CommandLineOption& option : optionTable) {
        const std::string shown = usage(option);
        text += "  " + shown;
        text.append(widest - shown.size() + 2, ' ');
        text += option.summary;
        text += '\n';
    }
    if (inTree)  // each path on a line of its own, as a path of a clone may be long
        text += "\nThe user manual is this clone's\n  " + inTree->manual + "\nand its manual page, which man -l shows,\n  " +
                inTree->manualPage + "\n";
    else
        text += "\nThe user manual is " QUELMAR_MANUAL_PATH ";\nthe manual page is quelmar(1).\n";
    return text;
}

std::string versionText() { return "quelmar " QUELMAR_VERSION "\n"; }

std::string quotedArgument(std::string_view argument) { return quoted(argument); }
