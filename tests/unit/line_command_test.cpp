/*
 * Checks the T command, which asks for a length on row 25 and replaces X by the impedance seen
 * through a transmission line of that length. LineBench puts X, the frequency and the velocity
 * factor straight into the state; the tests then type t, an answer and Enter, and look at the
 * register, the tape, the bell and the message line. Z0 is left as it is at start-up, and the
 * expected values are those of a 50 ohm line.
 */
#include "commands/register_commands.h"

#include <string>

#include <gtest/gtest.h>

#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

// The prompt has 66 characters, so an answer begins in column 67 and the last digit of 0.1 stands
// in column 69.
const std::string lengthPrompt = "Add transmission line to X.  Length, mm(>1) or wavelengths(<1)  : ";

// The calculator waiting at the prompt with X set, and the settings of the line.
struct LineBench : ScriptedCalculator {
    // At the default 1 Hz and velocity factor 1 a wavelength is about 299,792 km, so a length in
    // millimetres comes to almost nothing. Cases that need millimetres to matter pass 100 MHz.
    explicit LineBench(const ImpedanceRegister& x, double frequency = 1, double velocityFactor = 1) {
        // The start-up block is drawn before X is set, so it shows an empty register and X first
        // reaches the tape through the command.
        start();
        state.x = x;
        state.settings.frequency = frequency;
        state.settings.velocityFactor = velocityFactor;
    }
};

TEST(LineCommand, AsksForTheLengthOnTheMessageLine) {
    LineBench calculator({100, 0, Form::series});
    calculator.type("t0.1");
    EXPECT_EQ(trimmedRow(calculator.console, 25), lengthPrompt + "0.1");
    EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan);
    EXPECT_EQ(calculator.console.cellAt(25, 69).foreground, black) << "the typed answer is black on cyan too";
    EXPECT_EQ(calculator.console.cellAt(25, 69).background, cyan);
    EXPECT_EQ(rowText(calculator.console, 23, 20, 21), "\x10T");
}

struct LineCase {
    ImpedanceRegister x;
    const char* keys;
    ImpedanceRegister xAfter;  // after the tape block's clamping
    bool tapeBlock;
};

TEST(LineCommand, ExactWorkedExamples) {
    // A quarter wave turns Z into 2500 / Z: 100 gives 25, and 25 + j25 gives 50 - j50. An eighth
    // wave turns 100 into 50 (100 + j50) / (50 + j100) = 40 - j30. The huge resistance is 50
    // divided by 1E-15 in single precision, a finite number where the ideal result is infinite. A
    // transformed X is in series form even if it was parallel before; an unchanged one keeps its
    // form.
    const LineCase cases[] = {
        {{100, 0, Form::series}, "t0.125\r", {40, -30, Form::series}, true},
        {{100, 0, Form::series}, "T.375\r", {40, 30, Form::series}, true},
        {{100, 0, Form::series}, "t.25\r", {25, 0, Form::series}, true},
        {{25, 25, Form::series}, "t.25\r", {50, -50, Form::series}, true},
        {{100, 50, Form::series}, "t.75\r", {20, -10, Form::series}, true},
        {{0, 0, Form::series}, "t.25\r", {49999999818625312, 0, Form::series}, true},  // a shorted quarter wave is open
        {{0, 50, Form::parallel}, "t.75\r", {49999999818625312, 0, Form::series}, true},
        {{100, 100, Form::parallel}, "t.25\r", {25, -25, Form::series}, true},  // 50 + j50 through a quarter wave; stays series
        // Whole half wavelengths and almost-nothing lengths change nothing and get no tape block.
        {{100, 0, Form::series}, "t0\r", {100, 0, Form::series}, false},
        {{100, 0, Form::series}, "t\r", {100, 0, Form::series}, false},
        {{100, 0, Form::series}, "t.5\r", {100, 0, Form::series}, false},
        {{100, 0, Form::series}, "t1\r", {100, 0, Form::series}, false},
        {{100, 0, Form::series}, "t0.5000004\r", {100, 0, Form::series}, false},
        {{100, 0, Form::series}, "t1.5\r", {100, 0, Form::series}, false},     // 1.5 mm at 1 Hz
        {{100, 0, Form::series}, "t149900\r", {100, 0, Form::series}, false},  // still below the tolerance at 1 Hz
        {{100, 100, Form::parallel}, "t.5\r", {100, 100, Form::parallel}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        LineBench calculator(c.x);
        // Counting starts here because start has already drawn a block.
        const int scrolls = calculator.terminal.scrolls();
        calculator.type(c.keys);
        expectRegister(calculator.state.x, c.xAfter);
        // A tape block takes three lines, so three scrolls mean that exactly one was drawn.
        EXPECT_EQ(calculator.terminal.scrolls() - scrolls, c.tapeBlock ? 3 : 0);
        EXPECT_EQ(rowText(calculator.console, 25), startUpStatusLine);
        EXPECT_EQ(calculator.terminal.bells(), 0);
    }
}

struct ShownCase {
    ImpedanceRegister x;
    double frequency;
    double velocityFactor;
    const char* keys;
    const char* xLine;  // the X row of the new tape block, columns 39 to 64
};

TEST(LineCommand, GeneralBranchOnTheTape) {
    // A shorted line of length l has the reactance 50 tan(2 pi l): 36.327 for 0.1 and 50 for
    // 0.125. At 100 MHz and factor 0.66 a wavelength is about 1979 mm, so 100 mm is 0.0505 of it.
    // With factor 1, 750 mm is slightly more than a quarter wave, which turns 100 into 25 ohms
    // with a small reactance left over, shown in thousandths with an m.
    const ShownCase cases[] = {
        {{25, 25, Form::series}, 1, 1, "t.1\r", "X    71.078  +  j  55.764 "},
        {{100, 0, Form::series}, 1, 1, "t.4999995\r", "X   100.000  +  j 471.239\xE6"},
        {{0, 0, Form::series}, 1, 1, "t.125\r", "X     0.000  +  j  50.000 "},
        {{0, 0, Form::empty}, 1, 1, "t.1\r", "X     0.000  *  j  36.327 "},  // an empty X stays empty
        {{25, 25, Form::series}, 100e6, 0.66, "t100\r", "X    38.189  +  j  42.071 "},
        {{100, 0, Form::series}, 100e6, 1, "t750\r", "X    25.000  +  j  39.296m"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        LineBench calculator(c.x, c.frequency, c.velocityFactor);
        calculator.type(c.keys);
        EXPECT_EQ(rowText(calculator.console, 20, 20, 20), "T");
        EXPECT_EQ(rowText(calculator.console, 21, 39, 64), c.xLine);
    }
}

// The open circuit of a shorted quarter wave is shown through the exponential form (50.000 x 10^6 G,
// about 5E16 ohms); a second quarter wave makes it a short again, whose tiny resistance the tape clears.
TEST(LineCommand, ShortedQuarterWaveOpensAndASecondOneShortsAgain) {
    LineBench calculator({0, 0, Form::series});
    calculator.type("t.25\r");
    EXPECT_EQ(rowText(calculator.console, 21, 39, 69), "X   % 50.000D+06G +  j   0.000 ");
    calculator.type("t.25\r");
    // This is the first result, moved up from row 21 by the second block.
    EXPECT_EQ(rowText(calculator.console, 18, 39, 69), "X   % 50.000D+06G +  j   0.000 ");
    EXPECT_EQ(rowText(calculator.console, 21, 39, 69), "X     0.000  +  j   0.000      ");
    expectRegister(calculator.state.x, {0, 0, Form::series});
}

TEST(LineCommand, RefusesSignsAndLettersWithTheBellAndAsksAgain) {
    LineBench calculator({100, 0, Form::series});
    // An answer is refused as a whole and T goes on asking: -1 and 1a ring the bell once each,
    // then 0.125 is taken without another t.
    calculator.type("t-1\r1a\r0.125\r");
    EXPECT_EQ(calculator.terminal.bells(), 2);
    expectRegister(calculator.state.x, {40, -30, Form::series});

    LineBench asking({100, 0, Form::series});
    asking.type("t.25mm\r");
    // The refused answer is gone from the row. trimmedRow also drops the blank that ends the
    // prompt, so the expected text is one character shorter.
    EXPECT_EQ(trimmedRow(asking.console, 25), lengthPrompt.substr(0, lengthPrompt.size() - 1));
}

TEST(LineCommand, ResultBeyondTheDoubleRangeCantBeDone) {
    // 1E300 is a valid double, but its square is far beyond the largest one, about 1.8E308.
    const ImpedanceRegister huge{1e300, 0, Form::series};
    LineBench waiting(huge);
    waiting.type("t.1\r");
    EXPECT_EQ(rowText(waiting.console, 25, 1, 15), " Can't be done ");
    EXPECT_EQ(waiting.terminal.bells(), 1);

    LineBench answered(huge);
    const int scrolls = answered.terminal.scrolls();
    // The second Enter dismisses the message, after which X still has its old value and no block
    // has been drawn.
    answered.type("t.1\r\r");
    expectRegister(answered.state.x, huge);
    EXPECT_EQ(answered.terminal.scrolls(), scrolls);
    EXPECT_EQ(rowText(answered.console, 25), startUpStatusLine);
}

}  // namespace
