// The options of a run across a band and the settings the session starts with: each setting's option
// takes exactly what its dialog takes, checked against the dialog itself.

#include "band/band.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <string_view>
#include <vector>

#include "program/command_line.h"
#include "support/scripted_calculator.h"

namespace {

// What the dialog of `key` makes of an answer typed into it from the start-up settings, or after the
// answer `before`: the settings then, or nothing where it asks again.
std::optional<Settings> dialogTakes(char key, std::string_view answer, std::string_view before = {}) {
    ScriptedCalculator calculator;
    std::string keys;
    if (!before.empty()) ((keys += key) += before) += '\r';
    ((keys += key) += answer) += '\r';
    calculator.start(keys);
    if (calculator.session.waiting() != Waiting::commandKey) return std::nullopt;
    return calculator.state.settings;
}

// An answer the dialog takes as keeping the old value: after another value it leaves that value.
bool dialogKeeps(char key, std::string_view answer) {
    const std::string_view before = key == 'F' ? "7K" : key == 'Z' ? "77" : "0.77";
    const auto kept = dialogTakes(key, answer, before);
    const auto other = dialogTakes(key, before);
    return kept && other && kept->frequency == other->frequency && kept->z0 == other->z0 &&
           kept->velocityFactor == other->velocityFactor;
}

// Answers the dialogs take, keep, refuse with the bell or ask again for.
const char* const answers[] = {
    "100", "  100  ", "1.5", "14.2M", "14.2m", "2.5k", ".5K", "3g", "K", "0G", ".M", "1.2.3", "\"250\"", "10x",
    "1E6", "-5", "5 K", "1,5", "999.999G", "1000G", "0.5", "0", ".", "", "75", "1", "9999.4", "9999.5", "12000",
    "50R", "0.66", "0.01", "0.005", "1.01", "0.6x",
};

// The command line has no old value to keep: what the dialog takes as keeping it is refused, but for
// a plain 1, which is the 1 Hz it says.
TEST(SettingOptions, TakeWhatTheirDialogsTake) {
    struct Option {
        const char* name;
        char dialog;
        double Settings::*setting;
    };
    for (const Option& option : {Option{"--freq", 'F', &Settings::frequency}, Option{"--z0", 'Z', &Settings::z0},
                                 Option{"--vf", 'V', &Settings::velocityFactor}}) {
        for (const char* answer : answers) {
            SCOPED_TRACE(testing::Message() << option.name << " '" << answer << "'");
            const std::optional<Settings> dialog = dialogTakes(option.dialog, answer);
            const ParsedCommandLine line = parseCommandLine(std::vector<std::string_view>{option.name, answer});
            const bool oneHertz = option.dialog == 'F' && std::string_view(answer) == "1";
            const bool refused = !dialog || (dialogKeeps(option.dialog, answer) && !oneHertz);
            EXPECT_EQ(line.refusal.has_value(), refused) << line.refusal.value_or("");
            if (dialog && !line.refusal) {
                EXPECT_EQ(line.invocation.batchOptions.settings.*(option.setting), (*dialog).*(option.setting));
                EXPECT_EQ(line.invocation.batchOptions.settings.frequency, option.dialog == 'F' ? dialog->frequency : 1);
            }
        }
    }
}

TEST(SettingOptions, RefusalsNameTheOptionAndTheValue) {
    const ParsedCommandLine line = parseCommandLine(std::vector<std::string_view>{"--z0", "12000"});
    // The whole message is compared, so any change to its wording has to be made here too. An
    // accepted value would show up as an empty text.
    EXPECT_EQ(line.refusal.value_or(""),
              "--z0 '12000': Z0 is a number of ohms from 1 up to below 9999.5, as the Z dialog takes it "
              "(try 'quelmar --help')");
}

// The options that cannot go together, and those that need --batch.
TEST(BandOptions, CombinationsThatAreRefused) {
    // The first four lists lack --batch; the others have it and fail on what is combined with it
    // or, for the lone --plot, on having no sweep or load beside it.
    const std::vector<std::vector<std::string_view>> refused = {
        {"--sweep", "1M:2M:3"},
        {"--load", "a.s1p"},
        {"--plot"},
        {"--touchstone", "out.s1p"},
        {"--batch", "--sweep", "1M:2M:3", "--load", "a.s1p"},
        {"--batch", "--sweep", "1M:2M:3", "--freq", "5M"},
        {"--batch", "--load", "a.s1p", "--freq", "5M"},
        {"--batch", "--sweep", "1M:2M:3", "--tape", "t.txt"},
        {"--batch", "--plot"},
        {"--batch", "--sweep", "1M:2M:3", "--plot", "--json"},
    };
    for (const auto& arguments : refused)
        EXPECT_TRUE(parseCommandLine(arguments).refusal) << arguments.front() << " " << arguments.back();
    const ParsedCommandLine accepted = parseCommandLine(std::vector<std::string_view>{
        "--batch", "--sweep", "14M:14.35M:11:log", "--z0", "75", "--plot", "--touchstone", "out.s1p"});
    // This must be an ASSERT, because the lines below dereference the sweep. The refusal after <<
    // is evaluated only on failure, so it is not dereferenced when empty.
    ASSERT_FALSE(accepted.refusal) << *accepted.refusal;
    EXPECT_EQ(accepted.invocation.batchOptions.settings.z0, 75);
    EXPECT_TRUE(accepted.invocation.batchOptions.sweep->logarithmic);
}

TEST(Sweep, ReadsStartStopPointsAndTheLogarithmicMark) {
    const auto sweep = parseSweep("14M:14.35M:11");
    ASSERT_TRUE(std::holds_alternative<SweepRange>(sweep));
    EXPECT_EQ(std::get<SweepRange>(sweep).start, 14e6);
    EXPECT_EQ(std::get<SweepRange>(sweep).stop, 14.35e6);
    EXPECT_EQ(std::get<SweepRange>(sweep).points, 11u);
    EXPECT_FALSE(std::get<SweepRange>(sweep).logarithmic);
    EXPECT_TRUE(std::get<SweepRange>(parseSweep("1k:1G:100000:log")).logarithmic);
    // The point counts 0 and 100001 lie just outside the permitted range; 100000 is accepted
    // above. A refusal arrives as the string alternative of the result.
    for (const char* text : {"14M:14.35M", "14M:14.35M:0", "14M:14.35M:100001", "14M:14.35M:-3", "14M:14.35M:3.5",
                             "14M:14.35M:11:lin", "x:14M:3", "14M:1000G:3", "K:1M:3:log", "1M:2M:3:log:log", ""})
        EXPECT_TRUE(std::holds_alternative<std::string>(parseSweep(text))) << text;
}

// Steps of equal size, or of equal ratio, and START and STOP exactly at both ends, for 1, 2 and many
// points.
TEST(Sweep, FrequenciesLinearAndLogarithmicExactAtBothEnds) {
    for (const bool logarithmic : {false, true}) {
        for (const std::size_t points : {1u, 2u, 3u, 11u, 100000u}) {
            SCOPED_TRACE(testing::Message() << points << (logarithmic ? " log" : " linear"));
            // The start, 14e6 / 3, has no exact double, so an end point recomputed through
            // rounding steps could miss the exact comparisons below.
            const SweepRange sweep{14e6 / 3, 14.35e6 * 7, points, logarithmic};
            const std::vector<double> frequencies = sweepFrequencies(sweep);
            ASSERT_EQ(frequencies.size(), points);
            EXPECT_EQ(frequencies.front(), sweep.start);
            // A single point is the start alone, so the stop is never reached.
            if (points > 1) {
                EXPECT_EQ(frequencies.back(), sweep.stop);
            }
            // With one point this loop does not run, which also keeps points - 1 from being a zero
            // divisor.
            for (std::size_t i = 1; i < points; ++i) {
                ASSERT_GT(frequencies[i], frequencies[i - 1]);
                // The cast comes before the division, which would otherwise be done in integers
                // and give 0 for every inner point. For i = 5 of 11 points the fraction is 0.5:
                // about 52.56 MHz linear, but about 21.65 MHz logarithmic, the geometric mean of
                // the ends.
                const long double fraction = static_cast<long double>(i) / (points - 1);
                const long double expected = logarithmic ? sweep.start * std::pow(static_cast<long double>(sweep.stop) / sweep.start, fraction)
                                                         : sweep.start + (static_cast<long double>(sweep.stop) - sweep.start) * fraction;
                // The tolerance scales with the stop, about 0.0001 Hz here, and is the same at the
                // low end. ASSERT ends the test at the first miss instead of reporting up to 99999
                // of them.
                ASSERT_NEAR(frequencies[i], static_cast<double>(expected), 1e-12 * sweep.stop) << i;
            }
        }
    }
    // Four points over three decades give a ratio of 10 per step; linear steps would put the
    // second point at 334000 instead of 10000.
    const std::vector<double> decade = sweepFrequencies({1e3, 1e6, 4, true});
    EXPECT_NEAR(decade[1], 1e4, 1e-6);
    EXPECT_NEAR(decade[2], 1e5, 1e-5);
}

}  // namespace

// --plot takes a list of charts when the next argument reads as one, and leaves any other argument (the
// key file) alone; the files of the pictures need a band, and --plot goes with --json only to name the
// charts of --svg.
TEST(PictureOptions, PlotTakesAChartListOnlyWhereTheArgumentReadsAsOne) {
    using Charts = std::vector<ChartRequest>;
    struct Case {
        std::vector<std::string_view> arguments;
        Charts plots;
        std::string file;
    };
    const std::vector<Case> cases = {
        {{"--batch", "--sweep", "1M:2M:3", "--plot"}, {{ChartKind::vswr, {}}}, "-"},
        {{"--batch", "--sweep", "1M:2M:3", "--plot", "smith,vswr:3"}, {{ChartKind::smith, {}}, {ChartKind::vswr, 3.0}}, "-"},
        {{"--batch", "--sweep", "1M:2M:3", "--plot", "keys.txt"}, {{ChartKind::vswr, {}}}, "keys.txt"},
        {{"--batch", "--sweep", "1M:2M:3", "--plot", "rl:30", "keys.txt"}, {{ChartKind::returnLoss, 30.0}}, "keys.txt"},
        {{"--batch", "--sweep", "1M:2M:3", "--plot", "--", "smith"}, {{ChartKind::vswr, {}}}, "smith"},
        {{"--batch", "--sweep", "1M:2M:3", "--json", "--svg", "a.svg", "--plot", "smith"}, {{ChartKind::smith, {}}}, "-"},
    };
    for (const Case& c : cases) {
        const ParsedCommandLine parsed = parseCommandLine(c.arguments);
        ASSERT_FALSE(parsed.refusal) << *parsed.refusal;
        EXPECT_EQ(parsed.invocation.batchOptions.pictures.plots, c.plots) << c.arguments.back();
        EXPECT_EQ(parsed.invocation.batchOptions.file, c.file);
    }
    EXPECT_EQ(parseCommandLine(std::vector<std::string_view>{"--batch", "--sweep", "1M:2M:3", "--plot", "vswr:1"}).refusal,
              "--plot 'vswr:1': the VSWR chart's scale is a VSWR above 1 up to 100 (vswr:3) (try 'quelmar --help')");
    for (const auto& refused : std::vector<std::vector<std::string_view>>{
             {"--batch", "--svg", "a.svg"},
             {"--batch", "--load", "a.s1p", "--json", "--plot", "smith"},
             {"--svg", "a.svg", "--sweep", "1M:2M:3"},
             {"--batch", "--csv", "a.csv"},
             {"--batch", "--sweep", "1M:2M:3", "--svg"}})
        EXPECT_TRUE(parseCommandLine(refused).refusal) << refused.back();
}
