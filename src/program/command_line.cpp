/*
 * Reads the program's arguments into an invocation, driven by one table that pairs each option
 * with its help line, what it needs and the functions that apply it. The parser walks the
 * arguments once, and the table's functions write straight into the invocation, checking a value
 * as they take it. What options need of each other is tested only after the walk, so their order
 * on the command line does not matter there. The first refusal found is the one reported. The help
 * text is laid out from the same table, so a new row appears in both.
 */
#include "program/command_line.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <cmath>
#include <limits>

#include "band/band.h"
#include "view/chart_request.h"
#include "band/network_run.h"
#include "core/e_series.h"
#include "entry/frequency_answer.h"
#include "entry/ladder_text.h"
#include "entry/settings_dialogs.h"
#include "entry/typed_input.h"
#include "text/shown_name.h"

namespace {

using Refusal = std::optional<std::string>;

// A setting's value as its dialog takes the answer, from the setting's first value: the reason where the
// dialog would ask again.
// A setting's value as its dialog takes the answer: the reason where the dialog would ask again, or
// where it would keep the old value, of which the command line has none (the dialog leaves a NaN).
Refusal applySetting(double& setting, std::string_view text, Verdict (*evaluate)(std::string_view, double&),
                     const std::string& range, const std::string& dialog, const char* keeping) {
    // Takes the text by the rules of a typed line: double quotes around it are removed, and a
    // comma outside them leaves no answer, which is refused below.
    const auto answer = takeAnswer(text);
    double value = std::numeric_limits<double>::quiet_NaN();
    if (!answer || evaluate(*answer, value) != Verdict::done) return range + ", as the " + dialog + " dialog takes it";
    // Tested after the verdict, since an evaluator may report done and still leave the NaN in
    // place. For Z0 the refusal then ends "an answer worth 0, which the Z dialog takes as keeping
    // the old value, is none".
    if (std::isnan(value))
        return range + ": " + keeping + ", which the " + dialog + " dialog takes as keeping the old value, is none";
    // Written only once both tests have passed, so a refused text leaves the setting as it was.
    setting = value;
    return std::nullopt;
}

Refusal applyZ0(Invocation& invocation, std::string_view text) {
    return applySetting(invocation.batchOptions.settings.z0, text, evaluateZ0,
                        "Z0 is a number of ohms from 1 up to below 9999.5", "Z", "an answer worth 0");
}

Refusal applyVelocityFactor(Invocation& invocation, std::string_view text) {
    return applySetting(invocation.batchOptions.settings.velocityFactor, text, evaluateVelocityFactor,
                        "the velocity factor is a number from 0.01 to 1", "V", "an empty answer");
}

Refusal applyFrequency(Invocation& invocation, std::string_view text) {
    auto frequency = frequencyFromText(text);
    // The parser returns either the value or, as a string, the reason against it; with a reason
    // the invocation is left untouched. The functions for the sweep, the charts, the network and
    // the match work the same way.
    if (auto* reason = std::get_if<std::string>(&frequency)) return std::move(*reason);
    invocation.batchOptions.settings.frequency = std::get<double>(frequency);
    return std::nullopt;
}

Refusal applySweep(Invocation& invocation, std::string_view text) {
    auto sweep = parseSweep(text);
    if (auto* reason = std::get_if<std::string>(&sweep)) return std::move(*reason);
    invocation.batchOptions.sweep = std::get<SweepRange>(sweep);
    return std::nullopt;
}

Refusal applyPlot(Invocation& invocation, std::string_view text) {
    auto charts = parseChartList(text);
    if (auto* reason = std::get_if<std::string>(&charts)) return std::move(*reason);
    // Replaces the list instead of adding to it: when --plot is given twice, the later charts are
    // the ones drawn.
    invocation.batchOptions.pictures.plots = std::get<std::vector<ChartRequest>>(charts);
    return std::nullopt;
}

// The networks built and put in front of the load: --network, --match, --parts, --q-l and --q-c.
Refusal applyNetwork(Invocation& invocation, std::string_view text) {
    auto network = parseLadder(text);
    if (auto* reason = std::get_if<std::string>(&network)) return std::move(*reason);
    invocation.batchOptions.network = std::get<LadderNetwork>(std::move(network));
    return std::nullopt;
}

Refusal applyMatch(Invocation& invocation, std::string_view text) {
    auto request = parseMatchRequest(text);
    if (auto* reason = std::get_if<std::string>(&request)) return std::move(*reason);
    invocation.batchOptions.match = std::get<MatchRequest>(request);
    return std::nullopt;
}

Refusal applyParts(Invocation& invocation, std::string_view text) {
    // Stored before it is tested: an unknown name leaves the series empty, and the refusal then
    // ends the parsing.
    invocation.batchOptions.parts.series = eSeriesNamed(text);
    if (!invocation.batchOptions.parts.series) return "the series is E6, E12, E24, E48 or E96";
    return std::nullopt;
}

Refusal applyQ(std::optional<double>& q, std::string_view text) {
    // Takes the optional of either kind of part, so both Q options share one rule. A text that
    // gives no value empties it, which is also how the refusal is recognised.
    q = positiveTypedValue(text);
    if (!q) return "Q is a number above 0, as 150";
    return std::nullopt;
}

Refusal applyInductorQ(Invocation& invocation, std::string_view text) {
    return applyQ(invocation.batchOptions.parts.qs.inductor, text);
}

Refusal applyCapacitorQ(Invocation& invocation, std::string_view text) {
    return applyQ(invocation.batchOptions.parts.qs.capacitor, text);
}

// Of the options that ask for something other than the calculator, the first one given decides.
void askFor(Invocation& invocation, Invocation::Request request) {
    // runCalculator stands for nothing asked yet. With --version --help the second call finds
    // showVersion there and changes nothing.
    if (invocation.request == Invocation::Request::runCalculator) invocation.request = request;
}

// A row holds the name, the operand as the help shows it, the summary, what the option needs, the
// function for the option alone, the one for its value, and the test of whether the next argument
// is that value. A row without the first function must have the second and no test, or the parser
// would call a null pointer. The order of the rows is the order of the help, and it decides which
// option a refusal names. The FILE of --batch is no value of the option: the parser takes it as a
// plain argument, and --batch=FILE is refused.
constexpr CommandLineOption optionTable[] = {
    {"--help", "", "show this help and exit", OptionNeeds::nothing,
     [](Invocation& invocation) { askFor(invocation, Invocation::Request::showHelp); }},
    {"--version", "", "show the name and version and exit", OptionNeeds::nothing,
     [](Invocation& invocation) { askFor(invocation, Invocation::Request::showVersion); }},
    {"--batch", "[FILE]", "keys from FILE or standard input; write the last screen", OptionNeeds::nothing,
     [](Invocation& invocation) { invocation.batch = true; }},
    {"--every-screen", "", "with --batch: write the screen at every wait for a key", OptionNeeds::batch,
     [](Invocation& invocation) { invocation.batchOptions.everyScreen = true; }},
    {"--json", "", "with --batch: every result as a JSON line, not the screen", OptionNeeds::batch,
     [](Invocation& invocation) { invocation.batchOptions.json = true; }},
    {"--keys", "", "with --batch: keys written as words, as in the manual", OptionNeeds::batch,
     [](Invocation& invocation) { invocation.batchOptions.keyScript = true; }},
    {"--tape", "FILE", "append the session's tape and results to FILE as they come", OptionNeeds::nothing, nullptr,
     [](Invocation& invocation, std::string_view file) -> Refusal {
         // Makes a string of its own, as the view only points into the arguments.
         invocation.tapeFile = std::string(file);
         return std::nullopt;
     }},
    {"--freq", "VALUE", "start at the frequency VALUE, as F takes it (14.2M)", OptionNeeds::nothing, nullptr, applyFrequency},
    {"--z0", "VALUE", "start with Z0 VALUE ohms, as Z takes it", OptionNeeds::nothing, nullptr, applyZ0},
    {"--vf", "VALUE", "start with the velocity factor VALUE, as V takes it", OptionNeeds::nothing, nullptr, applyVelocityFactor},
    {"--sweep", "RANGE", "with --batch: keys at each point of START:STOP:POINTS[:log]", OptionNeeds::batch, nullptr, applySweep},
    {"--load", "FILE", "with --batch: keys at each frequency of a Touchstone file", OptionNeeds::batch, nullptr,
     [](Invocation& invocation, std::string_view file) -> Refusal {
         invocation.batchOptions.loadFile = std::string(file);
         return std::nullopt;
     }},
    {"--touchstone", "FILE", "with --batch: X at the end of each point, to FILE", OptionNeeds::batch, nullptr,
     [](Invocation& invocation, std::string_view file) -> Refusal {
         invocation.batchOptions.touchstoneFile = std::string(file);
         return std::nullopt;
     }},
    // The pictures of a band: --plot [CHARTS], --svg FILE, --csv FILE.
    {"--plot", "[CHARTS]", "with a band: charts after it, smith,vswr[:TOP],rl[:DB]", OptionNeeds::band,
     [](Invocation& invocation) { invocation.batchOptions.pictures.plots = {{ChartKind::vswr, std::nullopt}}; },
     applyPlot, namesCharts},
    {"--svg", "FILE", "with a band: the charts of --plot as an SVG file", OptionNeeds::band, nullptr,
     [](Invocation& invocation, std::string_view file) -> Refusal {
         invocation.batchOptions.pictures.svgFile = std::string(file);
         return std::nullopt;
     }},
    {"--csv", "FILE", "with a band: a row a point as a CSV file", OptionNeeds::band, nullptr,
     [](Invocation& invocation, std::string_view file) -> Refusal {
         invocation.batchOptions.pictures.csvFile = std::string(file);
         return std::nullopt;
     }},
    {"--network", "LADDER", "with --batch: a ladder before the load, as series:L:1u,...", OptionNeeds::batch, nullptr, applyNetwork},
    {"--match", "FREQ[:K]", "with --load: N's solution K at FREQ, as --network", OptionNeeds::batch, nullptr,
     applyMatch},
    {"--parts", "SERIES", "N rounds to standard values: E6, E12, E24, E48 or E96", OptionNeeds::nothing, nullptr, applyParts},
    {"--q-l", "Q", "inductors of Q Q, a series loss resistance |X|/Q", OptionNeeds::nothing, nullptr, applyInductorQ},
    {"--q-c", "Q", "capacitors of Q Q, a series loss resistance |X|/Q", OptionNeeds::nothing, nullptr, applyCapacitorQ},
};

// Ends the options: what stands behind it is a FILE, even with a dash in front.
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
    // With "unknown option" and --foo this gives: unknown option '--foo' (try 'quelmar --help').
    return std::string(what) + " " + quoted(argument) + " (try 'quelmar --help')";
}

// An option as the help text shows it, with what may follow it.
std::string usage(const CommandLineOption& option) {
    std::string shown(option.name);
    // The blank is added together with the operand, so an option without one ends at its name and
    // helpText measures its true width.
    if (!option.operand.empty()) (shown += ' ') += option.operand;
    return shown;
}

constexpr std::size_t optionCount = std::size(optionTable);

// The options given, by their rows.
using GivenOptions = std::array<bool, optionCount>;

// The row of an option of the table.
constexpr std::size_t rowOf(std::string_view name) {
    // A name that is not in the table gives optionCount, one past the last valid row, so it must
    // not be used as an index unchecked.
    return static_cast<std::size_t>(std::ranges::find(optionTable, name, &CommandLineOption::name) - std::begin(optionTable));
}
// conflictOf uses this row as an index into the given options. Renaming --freq in the table alone
// stops the build here instead of reading past the array.
static_assert(rowOf("--freq") < optionCount);

// The first option given, in the table's order, that needs what `lacking` names, if any.
std::optional<std::string_view> firstNeeding(const GivenOptions& given, std::initializer_list<OptionNeeds> lacking) {
    // Goes by the table and not by the order typed: with --json --every-screen and no --batch, the
    // refusal names --every-screen, whose row comes first.
    for (std::size_t row = 0; row < optionCount; ++row)
        if (given[row] && std::ranges::find(lacking, optionTable[row].needs) != lacking.end())
            return optionTable[row].name;
    return std::nullopt;
}

// Options that cannot go together: the refusal of the first such pair, if any.
Refusal conflictOf(const Invocation& invocation, const GivenOptions& given) {
    const BatchOptions& options = invocation.batchOptions;
    // Either source of frequencies makes a band, and what is said of a band below holds for both.
    const bool band = options.sweep || options.loadFile;
    if (options.everyScreen && options.json) return refusal("with --every-screen, the option", "--json");
    // Stands before the tests of a band: from here on at most one of the two is set, so a band
    // without a sweep must come from --load, as the choice of words below assumes.
    if (options.sweep && options.loadFile) return refusal("with --load, the option", "--sweep");
    // Asks whether the option was typed, since the frequency in the settings is a plain number
    // that does not tell a given value from the starting one.
    if (band && given[rowOf("--freq")])
        return refusal(options.sweep ? "with --sweep, which sets F at each point, the option"
                                     : "with --load, which sets F at each point, the option",
                       "--freq");
    if (band && invocation.tapeFile)
        return refusal("across a band (--sweep or --load), which --json records, the option", "--tape");
    const PictureOptions& pictures = options.pictures;
    // Finds the first of --plot, --svg and --csv that was given; the others of the band-options
    // need only --batch.
    if (const auto needsBand = firstNeeding(given, {OptionNeeds::band}); needsBand && !band)
        return refusal("without --sweep or --load, the option", *needsBand);
    if (!pictures.plots.empty() && options.json && !pictures.svgFile)  // with --svg it names the file's charts
        return refusal("with --json, whose lines a chart would break, the option", "--plot");
    if (options.network && options.match) return refusal("with --network, which names the network, the option", "--match");
    // A sweep is not enough here: --match with --sweep passes the tests above and is refused at
    // this point.
    if (options.match && !options.loadFile) return refusal("without --load, whose load it matches, the option", "--match");
    return std::nullopt;
}

}  // namespace

std::vector<std::string_view> argumentsAfterName(int argc, const char* const argv[]) {
    // Also covers an argc of 0, where the range below would start behind its end. The views point
    // into the strings of argv, which must outlive them.
    if (argc < 2) return {};
    return {argv + 1, argv + argc};
}

ParsedCommandLine parseCommandLine(std::span<const std::string_view> arguments) {
    ParsedCommandLine parsed;
    Invocation& invocation = parsed.invocation;
    GivenOptions given{};
    // Kept aside during the walk, because --batch, without which a FILE is refused, may still
    // follow it.
    std::optional<std::string_view> file;
    bool optionsEnded = false;
    for (auto next = arguments.begin(); next != arguments.end(); ++next) {
        const std::string_view argument = *next;
        if (!optionsEnded && argument == endOfOptions) {
            // From now on nothing is looked up in the table, so a second "--" is itself taken as
            // the FILE.
            optionsEnded = true;
        } else if (!optionsEnded && argument.size() > 1 && argument.front() == '-') {
            // --name=value, as GNU programs take it: the value of an option that takes one.
            const std::size_t equals = argument.starts_with("--") ? argument.find('=') : std::string_view::npos;
            // Without an equals sign the position is npos and the name is the whole argument. Only
            // the first sign divides: --tape=a=b gives the name --tape and the value a=b. An
            // argument with a single dash is not divided at all.
            const std::string_view name = argument.substr(0, equals);
            const auto option = std::ranges::find(optionTable, name, &CommandLineOption::name);
            if (option == std::end(optionTable)) {
                parsed.refusal = refusal("unknown option", argument);
                return parsed;
            }
            // Marked by row for the tests after the walk, which need to know what was typed and
            // not only what it set.
            given[static_cast<std::size_t>(option - std::begin(optionTable))] = true;
            if (equals != std::string_view::npos) {
                // Options such as --json have no function for a value, so --json=x is refused, and
                // so is --json= with nothing behind the sign.
                if (!option->applyValue) {
                    parsed.refusal = refusal("a value for an option that takes none:", argument);
                    return parsed;
                }
                // May be empty, as in --vf=, and is handed on as such; the option's own function
                // decides what an empty text means.
                const std::string_view value = argument.substr(equals + 1);
                if (const Refusal reason = option->applyValue(invocation, value)) {
                    parsed.refusal = std::string(name) + " " + quoted(value) + ": " + *reason + " (try 'quelmar --help')";
                    return parsed;
                }
            } else if (option->takesValue && next + 1 != arguments.end() && option->takesValue(*(next + 1))) {
                // An optional value is taken only if the row's test accepts the next argument. The
                // step forward happens inside the call, so the refusal below quotes the value and
                // the loop goes on behind it.
                if (const Refusal reason = option->applyValue(invocation, *++next)) {
                    parsed.refusal = std::string(argument) + " " + quoted(*next) + ": " + *reason + " (try 'quelmar --help')";
                    return parsed;
                }
            } else if (!option->applyValue || option->takesValue) {
                // Reached by options that take no value and by --plot when what follows names no
                // charts. Then --plot gets its VSWR chart, and the argument behind it is left for
                // the next turn of the loop, where it may be the FILE.
                option->apply(invocation);
            } else if (++next != arguments.end()) {
                // A required value is the next argument whatever it looks like, so it may begin
                // with a dash: --tape --json names a tape file called --json and does not ask for
                // JSON.
                if (const Refusal reason = option->applyValue(invocation, *next)) {
                    parsed.refusal = std::string(argument) + " " + quoted(*next) + ": " + *reason + " (try 'quelmar --help')";
                    return parsed;
                }
            } else {
                // The iterator already stands at the end here, so the return is also needed to
                // keep the loop from stepping beyond it.
                parsed.refusal = refusal(std::string("without its ") + std::string(option->operand) + ", the option", argument);
                return parsed;
            }
        } else if (file) {
            parsed.refusal = refusal("a second FILE", argument);
            return parsed;
        } else {
            // A lone "-" comes here as well, being too short for an option, and so does an empty
            // argument.
            file = argument;
        }
    }
    // The tests run from the general to the particular and stop at the first that fails: a FILE or
    // an option that needs --batch, then pairs that exclude each other. Options that need a band
    // are refused for want of --batch before anything is said of the band. The FILE enters the
    // invocation only when nothing was refused.
    if (file && !invocation.batch)
        parsed.refusal = refusal("unexpected argument", *file);
    else if (const auto batchOnly = firstNeeding(given, {OptionNeeds::batch, OptionNeeds::band});
             batchOnly && !invocation.batch)
        parsed.refusal = refusal("without --batch, the option", *batchOnly);
    else if (Refusal conflict = conflictOf(invocation, given))
        parsed.refusal = std::move(conflict);
    else if (file)
        invocation.batchOptions.file = std::string(*file);
    return parsed;
}

std::string helpText(const std::optional<ManualsInTree>& inTree) {
    std::string text =
        "Usage: quelmar [settings] [--tape FILE]\n"
        "       quelmar --help\n"
        "       quelmar --version\n"
        "       quelmar --batch [--every-screen|--json] [--keys] [--tape FILE] [FILE]\n"
        "       quelmar --batch --sweep START:STOP:POINTS[:log] [band-options] [FILE]\n"
        "       quelmar --batch --load FILE [band-options] [FILE]\n"
        "\n"
        "QUELMAR is an interactive calculator for radio-frequency impedance work in a\n"
        "text terminal of at least 80 by 25. Without an option it starts the calculator.\n"
        "The settings are --freq, --z0 and --vf, and --parts, --q-l and --q-c, which\n"
        "build N's networks of real parts, in the terminal and with --batch; the\n"
        "band-options are --every-screen or --json, --keys, --z0, --vf, --parts, --q-l,\n"
        "--q-c, --network and --match (a network in front of the load), --touchstone,\n"
        "--plot, --svg and --csv.\n"
        "\n"
        "Options:\n";
    // A first pass finds the widest option, so that the summaries line up. With --touchstone FILE
    // as the widest at 17 characters, --q-l Q with its 7 is followed by 17 - 7 + 2 = 12 blanks.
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
    // The text already ends with a line break, as each branch above closes its last line.
    return text;
}

// The version is joined to the words around it as the code is compiled, so the macro must be a
// string literal, like the manual's path in the help text.
std::string versionText() { return "quelmar " QUELMAR_VERSION "\n"; }

// Lends the quoting used in the refusals to callers outside, as quoted itself is visible in this
// source alone.
std::string quotedArgument(std::string_view argument) { return quoted(argument); }
