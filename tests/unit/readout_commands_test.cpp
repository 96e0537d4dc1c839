/*
 * Drives the read-out commands Q, W, X, L, G, A and N through a scripted calculator and checks
 * what the operator sees. A bench puts X and the settings straight into the calculator's state,
 * type() feeds it keys, and the tests then read the console's rows and colours, the terminal's
 * bells, scrolls and unread keys, and the state itself. A result stays on row 25 until a key
 * answers it, so a test reaches a command's next line only by typing one more Enter. Two of the N
 * tests also call showMatchingNetworks directly, to look at the values in the reply rather than at
 * the text made from them.
 */
#include "commands/readout_commands.h"

#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "entry/typed_input.h"
#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

// Nine characters, two of them glyph bytes of the screen's character set, so the prompt fills
// columns 72 to 80 exactly. The padding to 71 in resultLine and the column ranges 1 to 71 and 72
// to 80 further down depend on this length.
const std::string pressEnter = " Press \x11\xD9";
// The leading blank takes column 1, so the text starts in column 2, which is where the tests look
// for the refusal's red background.
const std::string cantBeDone = " Can't be done ";

// The calculator waiting at the prompt with X and the settings set.
struct ReadoutBench : ScriptedCalculator {
    // X and the settings are assigned after start(), so the values given here are the ones in
    // force when the first key arrives. The defaults of 1 Hz, 50 ohm and velocity factor 1 look
    // the same on the status line as those at start-up, which the total reflection test relies on
    // when it compares with startUpStatusLine.
    explicit ReadoutBench(const ImpedanceRegister& x, double frequency = 1, double z0 = 50, double velocityFactor = 1) {
        start();
        state.x = x;
        state.settings = {frequency, z0, velocityFactor};
    }
};

// Row 25 while a result waits for its key: the text from column 1, blanks, the press-Enter prompt.
std::string resultLine(const std::string& text) { return text + std::string(71 - text.size(), ' ') + pressEnter; }

// One command on one X. The tests take keys[0] as the command letter and add the answering Enter
// themselves, so keys holds the command alone.
struct ReadoutCase {
    ImpedanceRegister x;
    double frequency;
    double z0;
    double velocityFactor;
    const char* keys;
    const char* shown;  // nullptr: "Can't be done"
};

// Some rows worked out: Q is |X| / R in series, 100 / 50 = 2, but R / |X| in parallel, 1000 / 100
// = 10, and the display stops at 999.9. W for 25 ohm on 50 has |reflection| 25 / 75 = 1/3, so VSWR
// is (4/3) / (2/3) = 2; a perfect match shows no return loss because it would be infinite. L for
// +j50 on 50 ohm is 45 degrees, an eighth of 2998 mm, or 374.75 mm; -j50 needs 135 degrees, three
// times that. A for 20 - j35 is (20 + j35) / 1625.
const ReadoutCase readoutCases[] = {
    {{50, 100, Form::series}, 1, 50, 1, "q", " Q =   2.0 "},
    {{10, -30, Form::series}, 1, 50, 1, "Q", " Q =   3.0 "},
    {{1000, 100, Form::parallel}, 1, 50, 1, "q", " Q =  10.0 "},
    {{0.001, 100, Form::series}, 1, 50, 1, "q", " Q = 999.9 "},
    {{1e-300, 1e300, Form::series}, 1, 50, 1, "q", " Q = 999.9 "},
    {{1e-300, 1e300, Form::parallel}, 1, 50, 1, "q", " Q =   0.0 "},
    {{50, 0, Form::series}, 1, 50, 1, "q", nullptr},
    {{0, 50, Form::series}, 1, 50, 1, "q", nullptr},
    {{0, 0, Form::empty}, 1, 50, 1, "q", nullptr},
    {{25, 0, Form::series}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR =  2.00  Return loss =  9.5dB"},
    {{100, 0, Form::series}, 1, 50, 1, "W", "For Z0= 50\xEA: VSWR =  2.00  Return loss =  9.5dB"},
    {{50, 50, Form::series}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR =  2.62  Return loss =  7.0dB"},
    {{30, -40, Form::series}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR =  3.00  Return loss =  6.0dB"},
    {{50, 0, Form::series}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR =  1.00"},
    {{50.0001, 0, Form::series}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR =  1.00  Return loss = 99.9dB"},
    {{1e6, 0, Form::series}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR = 99.99  Return loss =  0.0dB"},
    {{100, 100, Form::parallel}, 1, 50, 1, "w", "For Z0= 50\xEA: VSWR =  2.62  Return loss =  7.0dB"},  // 50 + j50
    {{0, 100, Form::series}, 1e6, 50, 1, "x", "  15.915\xE6H"},
    {{0, -100, Form::series}, 1e6, 50, 1, "X", "   1.592nF"},
    {{0, 100, Form::series}, 1, 50, 1, "x", "  15.915 H"},
    {{100, 100, Form::parallel}, 1, 50, 1, "x", "  15.915 H"},  // the parallel reactance, unconverted
    {{0, 100, Form::series}, 0, 50, 1, "x", nullptr},
    {{0, -100, Form::series}, 0, 50, 1, "x", nullptr},
    {{0, 50, Form::series}, 100e6, 50, 1, "l", " Length = 374.750 mm"},
    {{0, -50, Form::series}, 100e6, 50, 1, "L", " Length =   1.124kmm"},
    {{0, 0, Form::series}, 100e6, 50, 1, "l", " Length =   0.000 mm"},
    {{0, 50, Form::series}, 100e6, 50, 0.66, "l", " Length = 247.335 mm"},
    {{0, 50, Form::series}, 0, 50, 1, "l", nullptr},
    {{0, 0, Form::series}, 0, 50, 1, "l", nullptr},
    {{20, -35, Form::series}, 1, 50, 1, "g", " |\xE2| = 0.5890  angle = -104.04\xF8  mismatch loss =   1.85dB "},
    {{50, 0, Form::series}, 1, 50, 1, "G", " |\xE2| = 0.0000  angle =   +0.00\xF8  mismatch loss =   0.00dB "},
    {{10, 0, Form::series}, 1, 50, 1, "g", " |\xE2| = 0.6667  angle = +180.00\xF8  mismatch loss =   2.55dB "},
    {{100, 100, Form::parallel}, 1, 50, 1, "g", " |\xE2| = 0.4472  angle =  +63.43\xF8  mismatch loss =   0.97dB "},
    {{50, 25, Form::series}, 1, 75, 1, "g", " |\xE2| = 0.2774  angle = +123.69\xF8  mismatch loss =   0.35dB "},
    {{0, 50, Form::series}, 1, 50, 1, "g", nullptr},
    {{0, 0, Form::empty}, 1, 50, 1, "g", nullptr},
    {{20, -35, Form::series}, 1, 50, 1, "a", " G =  12.308mS  B =  21.538mS "},
    {{50, 0, Form::series}, 1, 50, 1, "A", " G =  20.000mS  B =   0.000 S "},
    {{100, 100, Form::parallel}, 1, 50, 1, "a", " G =  10.000mS  B = -10.000mS "},
    {{0, 0, Form::series}, 1, 50, 1, "a", nullptr},
    {{0, 0, Form::empty}, 1, 50, 1, "a", nullptr},
};

// Both outcomes share one layout on row 25 and differ in colour and sound: a value is black on
// cyan and silent, a refusal is red with one bell.
TEST(ReadoutCommands, ResultsOnTheMessageLine) {
    for (const auto& c : readoutCases) {
        SCOPED_TRACE(::testing::Message() << c.keys << " of " << c.x.resistance << ", " << c.x.reactance << ", "
                                          << static_cast<int>(c.x.form) << " at " << c.frequency << " Hz");
        // A new calculator for each row, so that bells and screen contents cannot carry over from
        // the row before.
        ReadoutBench calculator(c.x, c.frequency, c.z0, c.velocityFactor);
        calculator.type(c.keys);
        const Console& console = calculator.console;
        if (c.shown) {
            EXPECT_EQ(rowText(console, 25), resultLine(c.shown));
            EXPECT_EQ(console.cellAt(25, 1).foreground, black);
            EXPECT_EQ(console.cellAt(25, 1).background, cyan);
            // Column 80 is checked as well as column 1 because the colour must reach across the
            // blanks and the press-Enter prompt to the end of the row.
            EXPECT_EQ(console.cellAt(25, 80).background, cyan);
            EXPECT_EQ(calculator.terminal.bells(), 0);
        } else {
            EXPECT_EQ(rowText(console, 25), resultLine(cantBeDone));
            EXPECT_EQ(console.cellAt(25, 2).background, red);
            EXPECT_EQ(calculator.terminal.bells(), 1);
        }
        // The rows type some letters in lower case and some in upper case; the echo after the
        // prompt glyph is upper case for both.
        EXPECT_EQ(rowText(console, 23, 20, 21), std::string("\x10") + upperChar(c.keys[0])) << "the key is echoed";
    }
}

// Holds for the whole table because its W rows have Z0 = 50 and its X rows have a reactance other
// than zero. A W row with another Z0, or an X row with zero reactance, would have a second line to
// answer and so needs a test of its own.
TEST(ReadoutCommands, OneKeyEndsTheReadoutWithoutATapeBlockOrAChange) {
    for (const auto& c : readoutCases) {
        SCOPED_TRACE(::testing::Message() << c.keys << " of " << c.x.resistance << ", " << c.x.reactance);
        ReadoutBench calculator(c.x, c.frequency, c.z0, c.velocityFactor);
        // Taken after the bench has started and before a key is typed, so the comparison below
        // counts only scrolling caused by the read-out; a tape block would scroll the screen.
        const int scrolls = calculator.terminal.scrolls();
        calculator.type(std::string(c.keys) + "\r");
        expectRegister(calculator.state.x, c.x);
        EXPECT_EQ(calculator.terminal.scrolls(), scrolls);
        EXPECT_EQ(rowText(calculator.console, 25, 1, 2), "F=") << "the status line is back";
        EXPECT_EQ(rowText(calculator.console, 25, 78, 80), "Esc");
        EXPECT_EQ(trimmedRow(calculator.console, 23), blankPromptRow);
        // No key left over means that the Enter was really read, and not that the screen merely
        // looked finished before it.
        EXPECT_EQ(calculator.terminal.keysLeft(), 0u);
    }
}

// Against 75 ohm the reflection of 25 ohm is 50 / 100 = 0.5, giving VSWR 3 and 6.0 dB; against 50
// ohm it is 1/3, giving 2 and 9.5 dB. The first line pads Z0 to three places and the second does
// not, so "Z0= 50" and "Z0=50" tell the two lines apart.
TEST(VswrCommand, SecondLineAgainstFiftyOhmsWhenZ0DiffersFromIt) {
    ReadoutBench first({25, 0, Form::series}, 1, 75);
    first.type("w");
    EXPECT_EQ(rowText(first.console, 25), resultLine("For Z0= 75\xEA: VSWR =  3.00  Return loss =  6.0dB"));

    ReadoutBench second({25, 0, Form::series}, 1, 75);
    second.type("w\r");
    EXPECT_EQ(rowText(second.console, 25), resultLine("For Z0=50\xEA: VSWR =  2.00  Return loss =  9.5dB"));

    // 50.4 is shown rounded as 50, so the first line looks like one for 50 ohm, yet the second
    // line must still follow.
    ReadoutBench nearFifty({25, 0, Form::series}, 1, 50.4);
    nearFifty.type("w");
    EXPECT_EQ(rowText(nearFifty.console, 25, 1, 10), "For Z0= 50");
    ReadoutBench nearFiftyAnswered({25, 0, Form::series}, 1, 50.4);
    nearFiftyAnswered.type("w\r");
    EXPECT_EQ(rowText(nearFiftyAnswered.console, 25, 1, 10), "For Z0=50\xEA") << "the test against 50 is exact";
}

// A pure reactance reflects everything, so |reflection| is 1 and VSWR has no finite value. Two
// Enters are needed: the first answers the error, the second the line's own wait.
TEST(VswrCommand, TotalReflectionIsRefusedAndTheLineStillWaitsForItsKey) {
    ReadoutBench afterError({0, 50, Form::series});
    afterError.type("w\r");
    // The status line is back, with the line's own press-Enter prompt over its end.
    EXPECT_EQ(rowText(afterError.console, 25, 1, 71), startUpStatusLine.substr(0, 71));
    EXPECT_EQ(rowText(afterError.console, 25, 72, 80), pressEnter);
    EXPECT_EQ(afterError.terminal.bells(), 1);

    ReadoutBench done({0, 50, Form::series});
    done.type("w\r\r");
    EXPECT_EQ(done.terminal.keysLeft(), 0u);
    EXPECT_EQ(trimmedRow(done.console, 23), blankPromptRow);
}

// A parallel value of any size, tiny to huge, subnormal and zero fields included: a random mantissa times a
// random power of two, the reactance of either sign.
ImpedanceRegister randomParallelValue(std::mt19937_64& random) {
    // With a mantissa below 1 and an exponent of at most 1023 the result stays under the largest
    // double, so no field is infinite. At the low end ldexp gives subnormals, or rounds to zero.
    std::uniform_real_distribution<double> mantissa(0.5, 1);
    std::uniform_int_distribution<int> exponent(-1074, 1023);
    const auto field = [&] {
        if (random() % 50 == 0) return 0.0;
        return std::ldexp(mantissa(random), exponent(random));
    };
    const double resistance = field();
    // Negating a field that came out as zero gives -0.0, a value that sameBits tells from 0.
    const double reactance = random() % 2 ? field() : -field();
    return {resistance, reactance, Form::parallel};
}

// The same bits in both values (so -0 is not 0) and the same form.
bool sameBits(const ImpedanceRegister& a, const ImpedanceRegister& b) {
    // Comparing bytes is stricter than ==, which would let a changed sign of zero pass.
    const auto same = [](double u, double v) { return std::memcmp(&u, &v, sizeof u) == 0; };
    return same(a.resistance, b.resistance) && same(a.reactance, b.reactance) && a.form == b.form;
}

TEST(VswrCommand, LeavesXExactlyAsItWas) {
    // W reads a parallel X through its series equivalent. The way back would floor a tiny series reactance
    // and turn a capacitor into an inductor (1m & -2G gave 159.155MH where X showed 79.577pF), and would
    // round others in the last place.
    std::vector<ImpedanceRegister> values = {
        {1e-3, -2e9, Form::parallel}, {100, 0, Form::parallel}, {0, 0, Form::parallel},
        {0, -0.0, Form::parallel},    {1e200, 1e200, Form::parallel}, {50, 25, Form::series},
        {0, 0, Form::empty},
    };
    // The fixed seed gives the same values on every run, so a failure can be repeated.
    std::mt19937_64 random(16);
    for (int n = 0; n < 2000; ++n) values.push_back(randomParallelValue(random));
    // 50 ohm takes the path with one line, 75 ohm the path with two.
    for (const double z0 : {50.0, 75.0}) {
        for (const ImpedanceRegister& x : values) {
            ReadoutBench calculator(x, 1, z0);
            calculator.type("w\r\r\r\r");  // enough for both lines and an error's key each
            EXPECT_TRUE(sameBits(calculator.state.x, x))
                << testing::PrintToString(x) << " became " << testing::PrintToString(calculator.state.x);
            EXPECT_EQ(trimmedRow(calculator.console, 23), blankPromptRow) << "back at the prompt";
        }
    }
}

// The square of 1e200 is 1e400, beyond a double. Unlike total reflection, which takes two Enters,
// this refusal is over after one.
TEST(VswrCommand, ParallelXBeyondTheSeriesRangeIsRefusedOnce) {
    const ImpedanceRegister huge{1e200, 1e200, Form::parallel};
    ReadoutBench calculator(huge);
    calculator.type("w\r");
    expectRegister(calculator.state.x, huge);
    EXPECT_EQ(calculator.terminal.bells(), 1);
    EXPECT_EQ(trimmedRow(calculator.console, 23), blankPromptRow) << "one key ended it";
}

// N: one solution a line, each waiting for its key, then the prompt; X stays exactly as it was.
TEST(MatchingCommand, ShowsEverySolutionALineAtATime) {
    // The parallel form of the same load: 20² + 35² = 1625, so R is 1625 / 20 = 81.25 and X is
    // 1625 / -35 = -46.43. Both forms must therefore give the same four lines.
    const ImpedanceRegister parallelLoad{81.25, -46.428571428571431, Form::parallel};  // 20 - j35
    for (const ImpedanceRegister& load : {ImpedanceRegister{20, -35, Form::series}, parallelLoad}) {
        ReadoutBench calculator(load, 14.2e6);
        calculator.type("n");
        const char* const lines[] = {
            " 1 of 4  shunt  +j  84.686 \xEA  949.165nH  series +j  39.528 \xEA  443.039nH",
            " 2 of 4  shunt  +j  31.981 \xEA  358.446nH  series -j  39.528 \xEA  283.545pF",
            " 3 of 4  series +j  59.495 \xEA  666.824nH  shunt  -j  40.825 \xEA  274.541pF",
            " 4 of 4  series +j  10.505 \xEA  117.742nH  shunt  +j  40.825 \xEA  457.569nH",
        };
        for (const char* line : lines) {
            EXPECT_EQ(rowText(calculator.console, 25), resultLine(line));
            EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan);
            EXPECT_EQ(calculator.session.waiting(), Waiting::keyAfterOutcome);
            // Answers the line just checked; after the fourth one this same key leads back to the
            // prompt, as the checks below the loop expect.
            calculator.type("\r");
        }
        EXPECT_EQ(calculator.session.waiting(), Waiting::commandKey);
        EXPECT_EQ(rowText(calculator.console, 25, 1, 2), "F=");
        EXPECT_TRUE(sameBits(calculator.state.x, load));
    }
}

TEST(MatchingCommand, AMatchedLoadAndLoadsWithoutANetwork) {
    ReadoutBench matched({50, 0, Form::series}, 14.2e6);
    matched.type("N");
    EXPECT_EQ(rowText(matched.console, 25), resultLine(" Already matched "));
    EXPECT_EQ(matched.console.cellAt(25, 2).background, cyan);
    matched.type("\r");  // the notice alone waits: its key brings back the prompt
    EXPECT_EQ(matched.session.waiting(), Waiting::commandKey);
    // For the records, a read-out of N without networks, with its settings, comes before the notice.
    CalculatorState state;
    state.x = {50, 0, Form::series};
    state.settings.frequency = 14.2e6;
    // The reply is kept in a variable because shown refers into it.
    const auto reply = showMatchingNetworks(state);
    const auto& shown = std::get<CommandResult>(reply).shown;
    // An ASSERT, since the lines below index both entries and must not run if one is absent.
    ASSERT_EQ(shown.size(), 2u);
    const auto* readout = std::get_if<MatchingReadout>(&shown[0]);
    ASSERT_NE(readout, nullptr);
    EXPECT_EQ((std::tuple{readout->z0, readout->frequency, readout->solutions.size()}), (std::tuple{50.0, 14.2e6, 0u}));
    EXPECT_EQ(std::get<Message>(shown[1]).text, "Already matched");
    // Three reasons for a refusal: a load without resistance, an empty X, and a frequency of zero,
    // at which no reactance can be turned into a component value.
    for (const auto& [load, frequency] : {std::pair{ImpedanceRegister{0, 50, Form::series}, 14.2e6},
                                          {ImpedanceRegister{}, 14.2e6},
                                          {ImpedanceRegister{20, -35, Form::series}, 0.0}}) {
        ReadoutBench refused(load, frequency);
        refused.type("N");
        EXPECT_EQ(rowText(refused.console, 25), resultLine(cantBeDone)) << load.resistance << " at " << frequency;
        EXPECT_EQ(refused.terminal.bells(), 1);
    }
}

// N: an element whose reactance is below the display floor keeps its kind: a negative reactance,
// however small, is a capacitor of a positive value, on the screen and in what the read-out holds.
TEST(MatchingCommand, AnElementBelowTheDisplayFloorKeepsItsKind) {
    const struct {
        ImpedanceRegister load;
        double frequency;
    } cases[] = {
        {{50, 10e9, Form::parallel}, 14.2e6},  // 50 & j10G: a series -j 250 nohm beside a shunt of -j 10 Gohm
        {{50, -10e9, Form::parallel}, 14.2e6},
        {{50, 5e9, Form::parallel}, 1e3},
        {{50, 1e-7, Form::series}, 14.2e6},
        {{50, -1e-7, Form::series}, 14.2e6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.load.resistance << (isParallel(c.load) ? " & " : " + ") << c.load.reactance);
        CalculatorState state;
        state.x = c.load;
        state.settings.frequency = c.frequency;
        const Reply reply = showMatchingNetworks(state);
        const auto& shown = std::get<CommandResult>(reply).shown;
        ASSERT_EQ(shown.size(), 1u);
        // Set once some element is under 1e-6 ohm, so that a case which no longer produces such an
        // element fails instead of passing without testing anything.
        bool tiny = false;
        for (const auto& solution : std::get<MatchingReadout>(shown[0]).solutions) {
            for (const auto& [element, component] : solution) {
                // The sign of the reactance alone decides the kind. For the first case, -j250 nohm
                // at 14.2 MHz is a capacitor of 1 / (8.92e7 * 2.5e-7), about 0.045 F: large, but
                // positive.
                EXPECT_EQ(component.unit, element.reactance < 0 ? 'F' : 'H') << element.reactance;
                EXPECT_GT(component.value, 0) << element.reactance;
                tiny = tiny || std::fabs(element.reactance) < 1e-6;
            }
        }
        EXPECT_TRUE(tiny) << "a case with an element below the display floor";
    }
    // The same on the screen, on the second solution's line: taken for an inductor, 250 nohm would
    // be a tiny fraction of a pH, so no "pH" may appear and a value in farads must.
    ReadoutBench calculator({50, 10e9, Form::parallel}, 14.2e6);
    calculator.type("n\r");
    EXPECT_EQ(rowText(calculator.console, 25, 1, 60).find("pH"), std::string::npos) << rowText(calculator.console, 25);
    EXPECT_NE(rowText(calculator.console, 25).find("F "), std::string::npos) << rowText(calculator.console, 25);
}

TEST(ElementCommand, ZeroReactanceNoticeComesFirst) {
    ReadoutBench notice({0, 0, Form::series});
    notice.type("x");
    EXPECT_EQ(rowText(notice.console, 25), resultLine(" Zero reactance "));
    EXPECT_EQ(notice.console.cellAt(25, 2).background, cyan);
    EXPECT_EQ(notice.terminal.bells(), 0);

    // 5e-7 ohm is not zero but gets the notice too, as the Enter needed before the result shows.
    // The value still comes from the exact reactance: 5e-7 / (2 pi * 1 Hz) = 79.577 nH.
    ReadoutBench result({0, 5e-7, Form::series});
    result.type("x\r");
    EXPECT_EQ(rowText(result.console, 25), resultLine("  79.577nH"));

    // With zero reactance and zero frequency both lines appear in turn: first the notice, then,
    // after its key, the refusal.
    ReadoutBench atZeroFrequency({0, 0, Form::series}, 0);
    atZeroFrequency.type("x\r");
    EXPECT_EQ(rowText(atZeroFrequency.console, 25), resultLine(cantBeDone));
}

}  // namespace
