#include "ui/entry_command.h"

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
const ImpedanceRegister oldX{7, 8, seriesFormCode};
const ImpedanceRegister oldY{3, -4, parallelFormCode};

// An entry as the main loop starts it: the first key kept as the label, the redisplay flag set and the
// cursor behind the prompt glyph. Each entry gets a fresh calculator, so that the Enter that answers a
// refusal's message is never left over for the next line.
struct EntryParserTest : ::testing::Test {
    std::unique_ptr<ScriptedCalculator> calculator;
    CalculatorState* state = nullptr;

    void enter(const std::string& line, double frequency = veryHighFrequency) {
        calculator = std::make_unique<ScriptedCalculator>();
        state = &calculator->state;
        state->settings.frequency = frequency;
        state->x = oldX;
        state->y = oldY;
        state->operationLabel = line.substr(0, 1);
        state->redisplay = true;
        calculator->terminal.type(line.substr(1) + "\r\r");
        calculator->console.moveTo(23, 21);
        parseEntry(calculator->session);
    }
    int bells() const { return calculator->terminal.bells(); }
    const Console& console() const { return calculator->console; }
};

struct Accepted {
    const char* line;
    ImpedanceRegister x;
    double tolerance = 0;  // for the reactance; 0 where it is exact
    double frequency = veryHighFrequency;
};

TEST_F(EntryParserTest, AcceptedEntriesArePushed) {
    const Accepted cases[] = {
        {"50+j25", {50, 25, 1}},
        {"50&j-100", {50, -100, -1}},
        {"50&-100", {50, -100, -1}},
        {"50&-j100", {50, 0, -1}},
        {"50+-j25", {50, 0, 1}},
        {"1k+10nH", {1000, 6.283185, 1}, 5e-7},
        {"75+100pF", {75, -15.91549, 1}, 5e-6},
        {"75+100pF", {75, -1591549430.9, 1}, 0.05, 1},
        {"1m+j1", {1e-3, 1, 1}},
        {"1M+j1", {1e6, 1, 1}},
        {".+j1", {0, 1, 1}},
        {"5+2+3", {5, 2, 1}},
        {"2e+3+j1", {2, 3, 1}},
        {"1E3&j1", {1000, 1, -1}},
        {"50+10f", {50, -1 / (2 * std::numbers::pi * 1e9), 1}, 1e-24},
        {"50+10F", {50, -1 / (2 * std::numbers::pi * 1e9), 1}, 1e-24},
        {"50+5Fk", {50, 5000, 1}},
        {"50+j-2E12", {50, -2e12, 1}},
        {"999999012864+j0", {999999012864, 0, 1}},
        {"50+j999999012864", {50, 999999012864, 1}},
        {"50+1kH", {50, 628318530717.9586, 1}},
        {"1k +j5", {1, 5, 1}},
        {"50+10pF ", {50, 10, 1}},
        {"4u&4U", {4e-6, 4e-6, -1}},
        // Beyond the double range on the small side a number is 0, and a negative reactance of any
        // finite size is accepted.
        {"5E-999+j1", {0, 1, 1}},
        {"50+1E-400H", {50, 0, 1}},
        {"50+j-1E300", {50, -1e300, 1}},
        // A huge capacitance has next to no reactance.
        {"50+1E300pF", {50, -1 / (2 * std::numbers::pi * 1e296), 1}, 1e-310},
        // An inductance at a frequency of 0 has no reactance.
        {"50+10nH", {50, 0, 1}, 0, 0},
    };
    for (const Accepted& c : cases) {
        enter(c.line, c.frequency);
        EXPECT_EQ(state->x.formCode, c.x.formCode) << c.line;
        EXPECT_EQ(state->x.resistance, c.x.resistance) << c.line;
        if (c.tolerance == 0)
            EXPECT_EQ(state->x.reactance, c.x.reactance) << c.line;
        else
            EXPECT_NEAR(state->x.reactance, c.x.reactance, c.tolerance) << c.line;
        expectRegister(state->y, oldX, c.line);
        EXPECT_TRUE(state->redisplay) << c.line;
        EXPECT_EQ(state->operationLabel, "") << c.line;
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
        EXPECT_EQ(state->messageText, c.message) << c.line;
        expectRegister(state->x, oldX, c.line);
        expectRegister(state->y, oldY, c.line);
        EXPECT_TRUE(std::isfinite(state->work.resistance) && std::isfinite(state->work.reactance)) << c.line;
        EXPECT_FALSE(state->redisplay) << c.line;
        EXPECT_EQ(state->operationLabel, "") << c.line;
        EXPECT_EQ(bells(), 1) << c.line;
        EXPECT_EQ(rowText(console(), 25, 1, 2), "F=") << "status line back after " << c.line;
    }
}

TEST_F(EntryParserTest, MissingReactanceKeepsFormAndResistanceInTheWorkRegister) {
    enter("50+");
    EXPECT_EQ(state->work.formCode, seriesFormCode);
    EXPECT_EQ(state->work.resistance, 50);
    enter("60&");
    EXPECT_EQ(state->work.formCode, parallelFormCode);
    EXPECT_EQ(state->work.resistance, 60);
}

TEST_F(EntryParserTest, LineIsEchoedBehindThePromptAndOnceMoreOnTheNextRow) {
    enter("50+j25");
    EXPECT_EQ(rowText(console(), 23, 21, 27), "50+j25 ");
    EXPECT_EQ(trimmedRow(console(), 24), "0+j25");
    EXPECT_EQ(console().cursorRow(), 24);
    EXPECT_EQ(console().cursorColumn(), 6);
    EXPECT_EQ(calculator->terminal.scrolls(), 0);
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
            EXPECT_EQ(state->operationLabel, "") << line;
        }
    }
}

// The reading alone, with no console: a refusal names its message and keeps the fields read before it.
TEST(ReadEntryLine, RefusalKeepsTheFieldsReadBeforeIt) {
    CalculatorState state;
    initialiseState(state);
    state.work = {1, 2, 3};
    const struct {
        const char* line;
        const char* refusal;
        ImpedanceRegister work;
    } cases[] = {
        {"50", "Incorrect R-X format", {1, 2, 3}},
        {"1E400&1", "Resistance too large", {1, 2, parallelFormCode}},
        {"50+x5", "Incorrect R-X format", {50, 2, seriesFormCode}},
        {"50+j1E12", "Reactance too large", {50, 1e12, seriesFormCode}},
        {"50+j25", "", {50, 25, seriesFormCode}},
    };
    for (const auto& c : cases) {
        const EntryReading reading = readEntryLine(c.line, state);
        EXPECT_EQ(reading.refusal, c.refusal) << c.line;
        expectRegister(reading.work, c.work, c.line);
    }
    expectRegister(state.work, {1, 2, 3}, "the state's own work register");
}

// The whole key loop: a refused entry leaves the screen as the last accepted one left it.
TEST(EntryParserLoopTest, RefusedEntryLeavesTheTape) {
    ScriptedCalculator accepted;
    accepted.start("50+j25\r");
    ScriptedCalculator refused;
    refused.start("50+j25\r50+0pF\r\r");
    EXPECT_EQ(refused.state.messageText, "Reactance too large");
    for (int row = 1; row <= 25; ++row) EXPECT_EQ(rowText(refused.console, row), rowText(accepted.console, row)) << row;
    expectRegister(refused.state.x, {50, 25, 1}, "x");
    expectRegister(refused.state.y, {0, 0, 0}, "y");
    EXPECT_EQ(refused.terminal.scrolls(), accepted.terminal.scrolls());
}

TEST(EntryParserLoopTest, AcceptedEntryGetsATapeBlockWithAnEmptyLabel) {
    ScriptedCalculator calculator;
    calculator.start("1k&j-50\r");
    EXPECT_EQ(trimmedRow(calculator.console, 20), std::string(38, ' ') + "Y     0.000  *  j   0.000");
    EXPECT_EQ(trimmedRow(calculator.console, 21), std::string(38, ' ') + "X     1.000k & -j  50.000");
}

}  // namespace
