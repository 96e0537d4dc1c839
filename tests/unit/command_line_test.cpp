#include "program/command_line.h"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Request = Invocation::Request;

// Taking a vector lets the tests pass brace lists. The views point at string literals, so they
// stay valid after the vector is gone.
ParsedCommandLine parsed(std::vector<std::string_view> arguments) { return parseCommandLine(arguments); }

TEST(CommandLine, ArgumentsAfterTheProgramsName) {
    // A count of 0 needs its own case: skipping a name that is not there would step past the end
    // of the array.
    const char* const none[] = {nullptr};  // started with no arguments at all, not even a name
    EXPECT_TRUE(argumentsAfterName(0, none).empty());
    const char* const nameOnly[] = {"quelmar", nullptr};
    EXPECT_TRUE(argumentsAfterName(1, nameOnly).empty());
    const char* const two[] = {"quelmar", "--batch", "keys", nullptr};
    EXPECT_EQ(argumentsAfterName(3, two), (std::vector<std::string_view>{"--batch", "keys"}));
}

TEST(CommandLine, OptionsAskForTheirRequest) {
    const struct {
        std::vector<std::string_view> arguments;
        Request request;
    } cases[] = {
        {{}, Request::runCalculator},
        {{"--help"}, Request::showHelp},
        {{"--version"}, Request::showVersion},
        {{"--version", "--help"}, Request::showVersion},  // the first one given decides
        {{"--help", "--help"}, Request::showHelp},
    };
    for (const auto& [arguments, request] : cases) {
        const ParsedCommandLine line = parsed(arguments);
        // The text after << is evaluated only when the check fails, and then there is a refusal to
        // dereference.
        EXPECT_FALSE(line.refusal) << *line.refusal;
        EXPECT_EQ(line.invocation.request, request) << arguments.size() << " arguments";
    }
}

// Anything that is not an option of the table refuses the whole line, even after a good option, and
// the refusal names it on one line.
TEST(CommandLine, RefusesUnknownOptionsAndArguments) {
    // Options match whole and in their exact case, so "--help=all" and "--HELP" are unknown. With
    // several bad arguments the first is named: '--bogus', not 'file'. Control characters appear
    // as two hex digits, a newline as \x0A and Esc as \x1B, so an argument can neither break the
    // message into two lines nor send the terminal a control sequence.
    const struct {
        std::vector<std::string_view> arguments;
        std::string named;
    } cases[] = {
        {{"--bogus"}, "'--bogus'"},
        {{"-h"}, "'-h'"},
        {{"--help=all"}, "'--help=all'"},
        {{"--HELP"}, "'--HELP'"},
        {{"50+j25"}, "'50+j25'"},
        {{"-"}, "'-'"},
        {{""}, "''"},
        {{"--help", "file"}, "'file'"},
        {{"--version", "--bogus", "file"}, "'--bogus'"},
        {{"two\nlines"}, "'two\\x0Alines'"},
        {{"\x1b[2J"}, "'\\x1B[2J'"},
    };
    for (const auto& [arguments, named] : cases) {
        const ParsedCommandLine line = parsed(arguments);
        ASSERT_TRUE(line.refusal) << named;
        EXPECT_NE(line.refusal->find(named), std::string::npos) << *line.refusal;
        EXPECT_NE(line.refusal->find("--help"), std::string::npos) << "a hint to --help: " << *line.refusal;
        EXPECT_EQ(line.refusal->find('\n'), std::string::npos) << *line.refusal;
    }
}

// --batch takes at most one FILE, in any place; "-" and no FILE are standard input, and "--" lets a FILE
// start with "-".
TEST(CommandLine, BatchRunsTakeOneFileAndEveryScreen) {
    // The expected "-" for a lone --batch is the default file name. After "--" even
    // "--every-screen" is a FILE, so the flag stays false in that case, while "-" keeps its
    // meaning.
    const struct {
        std::vector<std::string_view> arguments;
        std::string file;
        bool everyScreen;
    } cases[] = {
        {{"--batch"}, "-", false},
        {{"--batch", "-"}, "-", false},
        {{"--batch", "keys.txt"}, "keys.txt", false},
        {{"keys.txt", "--batch"}, "keys.txt", false},
        {{"--every-screen", "--batch", "keys.txt"}, "keys.txt", true},
        {{"--batch", "--", "--every-screen"}, "--every-screen", false},
        {{"--batch", "--", "-"}, "-", false},
    };
    for (const auto& [arguments, file, everyScreen] : cases) {
        const ParsedCommandLine line = parsed(arguments);
        ASSERT_FALSE(line.refusal) << *line.refusal;
        EXPECT_EQ(line.invocation.request, Request::runCalculator);
        EXPECT_TRUE(line.invocation.batch);
        EXPECT_EQ(line.invocation.batchOptions.file, file);
        EXPECT_EQ(line.invocation.batchOptions.everyScreen, everyScreen) << file;
    }
    EXPECT_FALSE(parsed({}).invocation.batch);
    // The options are copied out of the temporary parse result, which is gone at the end of this
    // statement.
    const BatchOptions scripted = parsed({"--keys", "--batch", "--json", "load.keys"}).invocation.batchOptions;
    EXPECT_TRUE(scripted.keyScript && scripted.json && !scripted.everyScreen);
    EXPECT_EQ(scripted.file, "load.keys");
    // A request for the version holds even when --batch comes before it.
    EXPECT_EQ(parsed({"--batch", "--version"}).invocation.request, Request::showVersion);
}

TEST(CommandLine, RefusesWhatABatchRunCannotTake) {
    // The batch options need --batch, and a FILE without it is refused too. In {"--keys",
    // "keys.txt"} the stray FILE is named rather than the option. --json and --every-screen are
    // each accepted in a batch run but not together, and the message names '--json'. A misspelt
    // option is not taken for a FILE, and a FILE joined on with "=" is not split off.
    const struct {
        std::vector<std::string_view> arguments;
        std::string named;
    } cases[] = {
        {{"--every-screen"}, "'--every-screen'"},
        {{"--json"}, "'--json'"},
        {{"--keys", "keys.txt"}, "'keys.txt'"},
        {{"--keys"}, "'--keys'"},
        {{"--batch", "--json", "--every-screen"}, "'--json'"},
        {{"keys.txt"}, "'keys.txt'"},
        {{"--", "keys.txt"}, "'keys.txt'"},
        {{"--batch", "a", "b"}, "'b'"},
        {{"--batch", "--every-scren"}, "'--every-scren'"},
        {{"--batch=keys.txt"}, "'--batch=keys.txt'"},
    };
    for (const auto& [arguments, named] : cases) {
        const ParsedCommandLine line = parsed(arguments);
        ASSERT_TRUE(line.refusal) << named;
        EXPECT_NE(line.refusal->find(named), std::string::npos) << *line.refusal;
        EXPECT_NE(line.refusal->find("--help"), std::string::npos) << *line.refusal;
    }
}

// --tape takes the argument after it as its FILE, whatever it looks like, with or without --batch; the
// last one given counts.
TEST(CommandLine, TapeTakesTheNextArgumentAsItsFile) {
    // Because --tape takes what follows, {"--tape", "--batch"} writes to a file called "--batch"
    // and is no batch run. In {"--tape", "keys", "--batch"} the word "keys" is used up by --tape,
    // so the batch input stays at its default "-".
    const struct {
        std::vector<std::string_view> arguments;
        std::string tape;
        bool batch;
        std::string batchFile;
    } cases[] = {
        {{"--tape", "session.txt"}, "session.txt", false, "-"},
        {{"--tape", "--batch"}, "--batch", false, "-"},
        {{"--tape", "-"}, "-", false, "-"},
        {{"--batch", "keys", "--tape", "log"}, "log", true, "keys"},
        {{"--tape", "keys", "--batch"}, "keys", true, "-"},
        {{"--tape", "a", "--tape", "b"}, "b", false, "-"},
    };
    for (const auto& [arguments, tape, batch, batchFile] : cases) {
        const ParsedCommandLine line = parsed(arguments);
        ASSERT_FALSE(line.refusal) << *line.refusal;
        // An unset tape file equals no string, so this also checks that one was given.
        EXPECT_EQ(line.invocation.tapeFile, tape);
        EXPECT_EQ(line.invocation.batch, batch) << tape;
        EXPECT_EQ(line.invocation.batchOptions.file, batchFile) << tape;
    }
    EXPECT_FALSE(parsed({"--batch"}).invocation.tapeFile);
    // With nothing after it, --tape has no FILE to take, and the line is refused although --batch
    // alone would be valid.
    const ParsedCommandLine missing = parsed({"--batch", "--tape"});
    ASSERT_TRUE(missing.refusal);
    EXPECT_EQ(*missing.refusal, "without its FILE, the option '--tape' (try 'quelmar --help')");
}

// A value may follow its option after "=" in the same argument, as GNU programs take it: the same value
// as the next argument would be, the first "=" ending the name; an option that takes no value refuses one,
// and a refused value is named as the two-argument form names it.
TEST(CommandLine, AValueMayFollowItsOptionAfterAnEqualsSign) {
    const ParsedCommandLine tape = parsed({"--tape=a=b.txt", "--freq=14.2M", "--z0=75"});
    ASSERT_FALSE(tape.refusal) << *tape.refusal;
    EXPECT_EQ(tape.invocation.tapeFile, "a=b.txt");
    EXPECT_EQ(tape.invocation.batchOptions.settings.frequency, 14.2e6);
    EXPECT_EQ(tape.invocation.batchOptions.settings.z0, 75);
    const ParsedCommandLine plot = parsed({"--batch", "--sweep=1M:2M:3", "--plot=smith,vswr"});
    ASSERT_FALSE(plot.refusal) << *plot.refusal;
    EXPECT_EQ(plot.invocation.batchOptions.pictures.plots.size(), 2u);
    EXPECT_EQ(plot.invocation.batchOptions.sweep->points, 3u);
    EXPECT_EQ(parsed({"--tape="}).invocation.tapeFile, "");
    const struct {
        std::vector<std::string_view> arguments;
        const char* refusal;
    } refused[] = {
        {{"--z0=x"}, "--z0 'x': Z0 is a number of ohms from 1 up to below 9999.5, as the Z dialog takes it (try 'quelmar --help')"},
        {{"--z0", "x"}, "--z0 'x': Z0 is a number of ohms from 1 up to below 9999.5, as the Z dialog takes it (try 'quelmar --help')"},
        {{"--batch", "--json=1"}, "a value for an option that takes none: '--json=1' (try 'quelmar --help')"},
        {{"--frequency=1M"}, "unknown option '--frequency=1M' (try 'quelmar --help')"},
        {{"--svg=chart.svg"}, "without --batch, the option '--svg' (try 'quelmar --help')"},
    };
    for (const auto& c : refused) {
        const ParsedCommandLine line = parsed(c.arguments);
        ASSERT_TRUE(line.refusal) << c.refusal;
        EXPECT_EQ(*line.refusal, c.refusal);
    }
}

// What an option needs beside it comes from its row: without --batch the first option in the table that
// needs it is named, and without a band the first picture option.
TEST(CommandLine, WhatAnOptionNeedsComesFromItsRow) {
    const struct {
        std::vector<std::string_view> arguments;
        const char* refusal;
    } cases[] = {
        {{"--csv", "c.csv", "--every-screen"}, "without --batch, the option '--every-screen' (try 'quelmar --help')"},
        {{"--match", "14M", "--touchstone", "t.s1p"}, "without --batch, the option '--touchstone' (try 'quelmar --help')"},
        {{"--batch", "--csv", "c.csv", "--svg", "s.svg"}, "without --sweep or --load, the option '--svg' (try 'quelmar --help')"},
    };
    for (const auto& c : cases) {
        const ParsedCommandLine line = parsed(c.arguments);
        ASSERT_TRUE(line.refusal) << c.refusal;
        EXPECT_EQ(*line.refusal, c.refusal);
    }
    const std::vector<std::vector<std::string_view>> needNothing = {
        {"--freq", "50"}, {"--z0", "50"}, {"--vf", ".66"}, {"--tape", "t"}, {"--parts", "E12"}, {"--q-l", "50"},
        {"--q-c", "50"}};
    for (const auto& arguments : needNothing) EXPECT_FALSE(parsed(arguments).refusal) << arguments[0];
}

TEST(CommandLine, HelpTextListsEveryOption) {
    const std::string help = helpText();
    // The value is part of the text searched for, so "--batch [FILE]" also checks that the help
    // marks its FILE as optional and that of --tape as required.
    for (const char* option : {"--help", "--version", "--batch [FILE]", "--every-screen", "--json", "--keys", "--tape FILE"})
        EXPECT_NE(help.find(option), std::string::npos) << option;
}

// Run from a clone's build tree, the help names the clone's own files, which are there, not the
// installed ones, which are not.
TEST(CommandLine, HelpTextNamesTheManualsWhereTheyAre) {
    EXPECT_TRUE(helpText().ends_with("\nthe manual page is quelmar(1).\n"));
    // The two paths are plain text here: the ending must hold them as given, each on a line of its
    // own so that it can be copied whole.
    const std::string help = helpText(ManualsInTree{"/src/q/QUELMAR.TXT", "/src/q/build/program/quelmar.1.gz"});
    EXPECT_TRUE(help.ends_with("\nThe user manual is this clone's\n  /src/q/QUELMAR.TXT\n"
                               "and its manual page, which man -l shows,\n  /src/q/build/program/quelmar.1.gz\n"))
        << help;
}

}  // namespace
