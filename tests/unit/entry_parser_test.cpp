#include "commands/register_commands.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <string>

#include <gtest/gtest.h>

#include "entry/entry_parser.h"
#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

constexpr double veryHighFrequency = 1e8;  // 100 MHz, where the F and H examples are worked out
const ImpedanceRegister oldX{7, 8, Form::series};
const ImpedanceRegister oldY{3, -4, Form::parallel};

// An entry typed at the prompt with X, Y and the frequency set, and then the keys that follow it. Each entry
// gets a fresh calculator, so that a refusal's message, which waits for a key, is answered only by them.
struct EntryParserTest : ::testing::Test {
    std::unique_ptr<ScriptedCalculator> calculator;
    CalculatorState* state = nullptr;

    void enter(const std::string& line, double frequency = veryHighFrequency, std::string_view after = "") {
        calculator = std::make_unique<ScriptedCalculator>();
        calculator->start();
        state = &calculator->state;
        state->settings.frequency = frequency;
        state->x = oldX;
        state->y = oldY;
        scrollsBefore = calculator->terminal.scrolls();
        calculator->type(line + "\r" + std::string(after));
    }
    int bells() const { return calculator->terminal.bells(); }
    bool drewATapeBlock() const { return calculator->terminal.scrolls() - scrollsBefore == 3; }
    const Console& console() const { return calculator->console; }

    int scrollsBefore = 0;
};

struct Accepted {
    const char* line;
    ImpedanceRegister x;
    double tolerance = 0;  // for the reactance; 0 where it is exact
    double frequency = veryHighFrequency;
};

TEST_F(EntryParserTest, AcceptedEntriesArePushed) {
    const Accepted cases[] = {
        {"50+j25", {50, 25, Form::series}},
        {"50&j-100", {50, -100, Form::parallel}},
        {"50&-100", {50, -100, Form::parallel}},
        {"50&-j100", {50, -100, Form::parallel}},
        {"50+-j25", {50, -25, Form::series}},
        {"20+-J35", {20, -35, Form::series}},
        {"50+-j2k", {50, -2000, Form::series}},
        {"50+j-j25", {50, 0, Form::series}},  // one j is dropped; the number ends at the second
        {"1k+10nH", {1000, 6.283185, Form::series}, 5e-7},
        {"75+100pF", {75, -15.91549, Form::series}, 5e-6},
        {"75+100pF", {75, -1591549430.9, Form::series}, 0.05, 1},
        {"1m+j1", {1e-3, 1, Form::series}},
        {"1M+j1", {1e6, 1, Form::series}},
        {".+j1", {0, 1, Form::series}},
        {"5+2+3", {5, 2, Form::series}},
        {"2e+3+j1", {2, 3, Form::series}},
        {"1E3&j1", {1000, 1, Form::parallel}},
        {"50+10f", {50, -1 / (2 * std::numbers::pi * 1e9), Form::series}, 1e-24},
        {"50+10F", {50, -1 / (2 * std::numbers::pi * 1e9), Form::series}, 1e-24},
        {"50+5Fk", {50, 5000, Form::series}},
        {"50+j-2E12", {50, -2e12, Form::series}},
        {"999999012864+j0", {999999012864, 0, Form::series}},
        {"50+j999999012864", {50, 999999012864, Form::series}},
        {"50+1kH", {50, 628318530717.9586, Form::series}},
        {"1k +j5", {1, 5, Form::series}},
        {"50+10pF ", {50, 10, Form::series}},
        {"4u&4U", {4e-6, 4e-6, Form::parallel}},
        // Beyond the double range on the small side a number is 0, and a negative reactance of any
        // finite size is accepted.
        {"5E-999+j1", {0, 1, Form::series}},
        {"50+1E-400H", {50, 0, Form::series}},
        {"50+j-1E300", {50, -1e300, Form::series}},
        // A huge capacitance has next to no reactance.
        {"50+1E300pF", {50, -1 / (2 * std::numbers::pi * 1e296), Form::series}, 1e-310},
        // An inductance at a frequency of 0 has no reactance.
        {"50+10nH", {50, 0, Form::series}, 0, 0},
    };
    for (const Accepted& c : cases) {
        CalculatorState atFrequency;
        atFrequency.settings.frequency = c.frequency;
        const EntryReading reading = readEntryLine(c.line, atFrequency);
        EXPECT_EQ(reading.refusal, "") << c.line;
        EXPECT_EQ(reading.work.form, c.x.form) << c.line;
        EXPECT_EQ(reading.work.resistance, c.x.resistance) << c.line;
        if (c.tolerance == 0)
            EXPECT_EQ(reading.work.reactance, c.x.reactance) << c.line;
        else
            EXPECT_NEAR(reading.work.reactance, c.x.reactance, c.tolerance) << c.line;

        // Typed at the prompt, it is pushed: X is the reading as the tape shows it.
        enter(c.line, c.frequency);
        CalculatorState shown;
        shown.x = reading.work;
        clampTinyValues(shown);
        expectRegister(state->x, shown.x, c.line);
        expectRegister(state->y, oldX, c.line);
        EXPECT_TRUE(drewATapeBlock()) << c.line;
        EXPECT_EQ(rowText(console(), 20, 1, 38), std::string(38, ' ')) << "no label for an entry: " << c.line;
        EXPECT_EQ(bells(), 0) << c.line;
    }
}

struct Refused {
    const char* line;
    const char* message;
    double frequency = veryHighFrequency;
};

// The earliest fault decides the message; X and Y stay as they were.
TEST_F(EntryParserTest, RefusedEntriesLeaveTheRegisters) {
    const Refused cases[] = {
        {"50", "Incorrect R-X format"},
        {"5", "Incorrect R-X format"},
        {"5+j2&3", "Incorrect R-X format"},
        {"50+", "Incorrect R-X format"},
        {"50&", "Incorrect R-X format"},
        {"50+j", "Incorrect R-X format"},
        {"50+x5", "Incorrect R-X format"},
        {"50+ j5", "Incorrect R-X format"},
        {"50+&", "Incorrect R-X format"},
        {"50++5", "Incorrect R-X format"},
        {"50+-10pF", "Incorrect R-X format"},
        {"50+j-1uH", "Incorrect R-X format"},
        {"50+jF", "Incorrect R-X format"},
        {"999999012865+j0", "Resistance too large"},
        {"1000G+j0", "Resistance too large"},
        {"50+2kH", "Reactance too large"},
        {"50+j999999012865", "Reactance too large"},
        // Faults in order: the resistance is tested before the reactance text.
        {"1E400+", "Resistance too large"},
        {"1E400&j1E400", "Resistance too large"},
        {"2000G+-5H", "Resistance too large"},
        // Numbers a double cannot hold, and reactances that would be infinite.
        {"1E400+j1", "Resistance too large"},
        {"1E300G+j1", "Resistance too large"},
        {"50+j1E400", "Reactance too large"},
        {"50+j-1E400", "Reactance too large"},
        {"50+j-1E300G", "Reactance too large"},
        {"50+1E400F", "Reactance too large"},
        {"50+1E400pH", "Reactance too large"},
        {"50+1E300GH", "Reactance too large"},
        {"50+0pF", "Reactance too large"},
        {"50+.F", "Reactance too large"},
        {"50+1E-320F", "Reactance too large", 1},
        {"50+10pF", "Reactance too large", 0},
    };
    for (const Refused& c : cases) {
        enter(c.line, c.frequency);
        const std::string shown = std::string(" ").append(c.message).append(" ");
        EXPECT_EQ(rowText(console(), 25, 1, static_cast<int>(shown.size())), shown) << c.line;
        EXPECT_EQ(console().cellAt(25, 2).background, red) << c.line;
        EXPECT_EQ(bells(), 1) << c.line;
        expectRegister(state->x, oldX, c.line);
        expectRegister(state->y, oldY, c.line);
        enter(c.line, c.frequency, "\r");
        EXPECT_EQ(rowText(console(), 25, 1, 2), "F=") << "status line back after " << c.line;
        EXPECT_FALSE(drewATapeBlock()) << c.line;
        EXPECT_EQ(trimmedRow(console(), 23), blankPromptRow) << c.line;
    }
}

// While the line is typed it stands behind the prompt glyph; once it is entered, nothing of it is left
// below the tape, however long it was.
TEST_F(EntryParserTest, TypedLineIsShownBehindThePromptUntilEnter) {
    ScriptedCalculator typing;
    typing.start("50+j2");
    EXPECT_EQ(trimmedRow(typing.console, 23), std::string(19, ' ') + "\x10" + "50+j2");

    const std::string longest = "50." + std::string(51, '0') + "+j25.5";  // from column 21 to 80
    for (const std::string& line : {longest, longest + "x"}) {  // the x is refused with the bell
        enter(line);
        expectRegister(state->x, {50, 25.5, Form::series}, line);
        EXPECT_EQ(trimmedRow(console(), 21), std::string(38, ' ') + "X    50.000  +  j  25.500") << line;
        for (int row : {22, 23, 24}) EXPECT_EQ(trimmedRow(console(), row), row == 23 ? blankPromptRow : "") << row;
    }
    EXPECT_EQ(bells(), 1);

    enter(std::string(59, '5') + "&", veryHighFrequency, "\r");
    for (int row : {22, 23, 24}) EXPECT_EQ(trimmedRow(console(), row), row == 23 ? blankPromptRow : "") << row;
}

// Lines of every kind up to the width of the prompt row: nothing non-finite ever reaches a register.
TEST_F(EntryParserTest, NastyLinesNeverStoreANonFiniteNumber) {
    const std::string nines(58, '9');
    const std::string lines[] = {
        "9" + nines + "+j1",
        "1+j" + nines + "G",
        "1+j-" + nines + "G",
        "1&" + nines + "F",
        "1&." + std::string(40, '0') + "1pF",
        "1+-" + std::string(50, '-'),
        "1+j" + std::string(55, 'j'),
        "1E32767+jE-32767",
        "1D99999999999999999999+1d-99999999999999999999F",
        ".+.",
        ".&-",
        "0+-.H",
        "1+\x01\x7f\xff",
        "1+\xe6",
        "1+" + std::string(56, '+'),
        "1&1e-330h",
        "1+1e-310pF",
    };
    for (const std::string& line : lines) {
        for (double frequency : {0.0, 1.0, 1e8, 1e300}) {
            enter(line, frequency);
            EXPECT_TRUE(std::isfinite(state->x.resistance) && std::isfinite(state->x.reactance)) << line;
            EXPECT_TRUE(std::isfinite(state->y.resistance) && std::isfinite(state->y.reactance)) << line;
            EXPECT_TRUE(std::isfinite(state->work.resistance) && std::isfinite(state->work.reactance)) << line;
        }
    }
}

// The reading alone, with no console: a refusal names its message and keeps the fields read before it.
TEST(ReadEntryLine, RefusalKeepsTheFieldsReadBeforeIt) {
    CalculatorState state;
    state.work = {1, 2, Form::empty};
    const struct {
        const char* line;
        const char* refusal;
        ImpedanceRegister work;
    } cases[] = {
        {"50", "Incorrect R-X format", {1, 2, Form::empty}},
        {"1E400&1", "Resistance too large", {1, 2, Form::parallel}},
        {"50+x5", "Incorrect R-X format", {50, 2, Form::series}},
        {"50+j1E12", "Reactance too large", {50, 1e12, Form::series}},
        {"50+j25", "", {50, 25, Form::series}},
    };
    for (const auto& c : cases) {
        const EntryReading reading = readEntryLine(c.line, state);
        EXPECT_EQ(reading.refusal, c.refusal) << c.line;
        expectRegister(reading.work, c.work, c.line);
    }
    expectRegister(state.work, {1, 2, Form::empty}, "the state's own work register");
}

// The whole key loop: a refused entry leaves the screen as the last accepted one left it.
TEST(EntryParserLoopTest, RefusedEntryLeavesTheTape) {
    ScriptedCalculator accepted;
    accepted.start("50+j25\r");
    ScriptedCalculator refused;
    refused.start("50+j25\r50+0pF\r\r");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(refused.console, row), rowText(accepted.console, row)) << row;
    expectRegister(refused.state.x, {50, 25, Form::series}, "x");
    expectRegister(refused.state.y, {0, 0, Form::empty}, "y");
    EXPECT_EQ(refused.terminal.scrolls(), accepted.terminal.scrolls());
}

TEST(EntryParserLoopTest, AcceptedEntryGetsATapeBlockWithAnEmptyLabel) {
    ScriptedCalculator calculator;
    calculator.start("1k&j-50\r");
    EXPECT_EQ(trimmedRow(calculator.console, 20), std::string(38, ' ') + "Y     0.000  *  j   0.000");
    EXPECT_EQ(trimmedRow(calculator.console, 21), std::string(38, ' ') + "X     1.000k & -j  50.000");
}

}  // namespace
