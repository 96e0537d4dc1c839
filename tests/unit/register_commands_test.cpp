/*
 * Types keys into a calculator whose X and Y are set beforehand, then compares the registers with
 * the rows, colours, scroll count and bell count of the screen. Commands that succeed are rows of
 * a table, and one loop checks their registers and tape blocks. Refusals go through a shared
 * helper that looks at the calculator twice, while the message waits and after the key that
 * answers it. The scale dialog has tests of its own for its prompt, the answers it refuses and the
 * factor text in its tape label.
 */
#include "commands/register_commands.h"

#include <string>

#include <gtest/gtest.h>

#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {


// The calculator waiting at the prompt with the given registers.
struct Registers : ScriptedCalculator {
    // The session is started first and the registers are overwritten afterwards, so the values
    // under test replace what start-up left there. They go straight into the state, without an
    // entry or a tape block, and the next key typed is a command key.
    Registers(const ImpedanceRegister& x, const ImpedanceRegister& y) {
        start();
        state.x = x;
        state.y = y;
    }
};

// One row of a table: the registers before, the keys, and the registers and tape label expected
// afterwards. Keys for the scale commands include the \r that ends the answer. The refusal table
// further down reuses the type but fills in only the first four fields, because a refusal is
// expected to leave X and Y as they were.
struct CommandCase {
    const char* name;
    ImpedanceRegister x;
    ImpedanceRegister y;
    const char* keys;
    ImpedanceRegister xAfter;
    ImpedanceRegister yAfter;
    const char* tapeLabel;  // nullptr: no tape block follows
};

// Serves both as input and as the expected Y after a combination. The form is what makes it empty:
// the zeros alone do not, as S on it is expected to give a series register of 0 and 0.
const ImpedanceRegister empty{0, 0, Form::empty};

// Register values after the tape block, whose clamping sets tiny values to 0.
const CommandCase commandCases[] = {
    {"P of 50 + j50", {50, 50, Form::series}, empty, "p", {100, 100, Form::parallel}, empty, "P"},
    {"S of 100 & j100", {100, 100, Form::parallel}, empty, "S", {50, 50, Form::series}, empty, "S"},
    {"P of 30 - j40", {30, -40, Form::series}, empty, "P", {83.333333333333329, -62.5, Form::parallel}, empty, "P"},
    {"S back from it, one ulp above 30", {83.333333333333329, -62.5, Form::parallel}, empty, "s",
     {30.000000000000004, -40, Form::series}, empty, "S"},
    {"S of a series X", {50, 50, Form::series}, empty, "s", {50, 50, Form::series}, empty, nullptr},
    {"P of a parallel X", {100, 100, Form::parallel}, empty, "p", {100, 100, Form::parallel}, empty, nullptr},
    {"S of an empty X", empty, empty, "s", {0, 0, Form::series}, empty, "S"},
    {"P of an empty X, clamped by the tape", empty, empty, "p", {0, 0, Form::parallel}, empty, "P"},
    {"P of 50 + j0", {50, 0, Form::series}, empty, "p", {50, 2.4999999909312655e+18, Form::parallel}, empty, "P"},
    {"J", {30, 40, Form::series}, {1, 2, Form::series}, "j", {30, -40, Form::series}, {1, 2, Form::series}, "J"},
    {"J of an empty X", empty, empty, "J", empty, empty, "J"},
    {"parallel X + series Y", {100, 100, Form::parallel}, {50, 50, Form::series}, "+", {100, 100, Form::series}, empty, "+"},
    {"reactances cancel in series", {30, 40, Form::series}, {20, -40, Form::series}, "+", {50, 0, Form::series}, empty, "+"},
    {"two series values in parallel", {50, 50, Form::series}, {50, 50, Form::series}, "&", {50, 50, Form::parallel}, empty, "&"},
    {"resonating reactances in parallel", {100, 200, Form::parallel}, {100, -200, Form::parallel}, "&", {50, -3.9999999854900249e+19, Form::parallel},
     empty, "&"},
    {"* 2", {50, 25, Form::series}, empty, "*2\r", {100, 50, Form::series}, empty, "X * 2"},
    {"/ .5", {50, 25, Form::series}, empty, "/.5\r", {100, 50, Form::series}, empty, "X / .5"},
    {"/ 0.5", {50, 25, Form::series}, empty, "/0.5\r", {100, 50, Form::series}, empty, "X / .5"},
    {"* 1000 on a parallel X", {2, -3, Form::parallel}, empty, "*1000\r", {2000, -3000, Form::parallel}, empty, "X * 1000"},
    {"* on an empty X", empty, empty, "*3\r", empty, empty, "X * 3"},
    {"* with an empty text", {50, 25, Form::series}, empty, "*\r", {50, 25, Form::series}, empty, nullptr},
    {"* 0", {50, 25, Form::series}, empty, "*0\r", {50, 25, Form::series}, empty, nullptr},
    {"/ 0.0", {50, 25, Form::series}, empty, "/0.0\r", {50, 25, Form::series}, empty, nullptr},
    {"/ .", {50, 25, Form::series}, empty, "/.\r", {50, 25, Form::series}, empty, nullptr},
};

// Runs each case on a new calculator, so no register, tape row or colour carries over from the
// case before.
TEST(RegisterCommands, WorkedExamplesAndTheirTapeBlocks) {
    for (const auto& c : commandCases) {
        SCOPED_TRACE(c.name);
        Registers calculator(c.x, c.y);
        // Counted after start-up, so that the difference taken below belongs to the typed keys
        // alone.
        const int scrolls = calculator.terminal.scrolls();
        calculator.type(c.keys);
        expectRegister(calculator.state.x, c.xAfter);
        expectRegister(calculator.state.y, c.yAfter);
        EXPECT_EQ(calculator.terminal.bells(), 0);
        // The scale commands ask on row 25, so this also proves that the status line is put back
        // once the answer is in.
        EXPECT_EQ(rowText(calculator.console, 25), startUpStatusLine);
        if (c.tapeLabel) {
            // A tape block scrolls the screen by three rows, which is why a block begun on prompt
            // row 23 is read back on row 20.
            EXPECT_EQ(calculator.terminal.scrolls() - scrolls, 3);
            const std::string label = c.tapeLabel;
            // The label starts in column 20, so its last column is 19 plus its length: "X * 2" has
            // 5 characters and ends in column 24.
            EXPECT_EQ(rowText(calculator.console, 20, 20, 19 + static_cast<int>(label.size())), label);
        } else {
            // A command with nothing to do, such as S on a series X or a factor of 0, must not
            // scroll, and it must wipe its echoed key from the prompt row.
            EXPECT_EQ(calculator.terminal.scrolls(), scrolls);
            EXPECT_EQ(trimmedRow(calculator.console, 23), blankPromptRow);
        }
    }
}

// Worked numbers for 30 - j40: the squared magnitude is 900 + 1600 = 2500, so the parallel
// resistance is 2500 / 30 = 83.333 and the reactance 2500 / -40 = -62.5. The minus sign is printed
// before the j, not before the digits.
TEST(RegisterCommands, TapeShowsTheConvertedRegister) {
    Registers calculator({30, -40, Form::series}, {50, 50, Form::series});
    calculator.type("p");
    EXPECT_EQ(rowText(calculator.console, 20, 20, 64), "P                  Y    50.000  +  j  50.000 ");
    EXPECT_EQ(rowText(calculator.console, 21, 39, 64), "X    83.333  & -j  62.500 ");
}

// The keys end in a refusal: first the message line while it waits, then the state after its key.
void expectCantBeDone(const ImpedanceRegister& x, const ImpedanceRegister& y, const std::string& keys) {
    // This calculator gets no key after the refusal, so the message is still on the screen when it
    // is read. A second one, given the same keys and an Enter, shows what remains afterwards.
    Registers waiting(x, y);
    waiting.type(keys);
    // The message with its blanks takes 15 columns and the gap 56, so the key hint fills columns
    // 72 to 80.
    EXPECT_EQ(rowText(waiting.console, 25), " Can't be done " + std::string(56, ' ') + " Press \x11\xD9");
    EXPECT_EQ(waiting.console.cellAt(25, 2).foreground, white);
    EXPECT_EQ(waiting.console.cellAt(25, 2).background, red);
    EXPECT_EQ(waiting.terminal.bells(), 1);

    Registers answered(x, y);
    const int scrolls = answered.terminal.scrolls();
    answered.type(keys + "\r");
    EXPECT_EQ(answered.terminal.scrolls(), scrolls) << "no tape block after the error";
    EXPECT_EQ(rowText(answered.console, 25), startUpStatusLine);
    EXPECT_EQ(trimmedRow(answered.console, 23), blankPromptRow);
    // Both registers must come back unchanged, so a command may not store half a result before it
    // finds out that the other half is out of range.
    expectRegister(answered.state.x, x);
    expectRegister(answered.state.y, y);
}

// Tries the empty register on either side. The 7 and 3 in the second call would pass a check that
// looked for zeros instead of the form.
TEST(RegisterCommands, CombiningWithAnEmptyRegisterCantBeDone) {
    const ImpedanceRegister value{50, 25, Form::series};
    for (const char* key : {"+", "&"}) {
        SCOPED_TRACE(key);
        expectCantBeDone(value, empty, key);
        expectCantBeDone({7, 3, Form::empty}, value, key);  // X empty by its form alone
    }
}

// The first combination gives 30 + 20 = 50 and 40 - 40 = 0 and leaves Y empty, so the second has
// no partner for X. X must keep the 50 of the first.
TEST(RegisterCommands, SecondCombinationInARowCantBeDone) {
    Registers calculator({30, 40, Form::series}, {20, -40, Form::series});
    calculator.type("+&");
    expectRegister(calculator.state.x, {50, 0, Form::series});
    EXPECT_EQ(rowText(calculator.console, 25, 1, 15), " Can't be done ");
}

// Each of these would store an infinite value, or one that an overflowing temporary has made wrong.
TEST(RegisterCommands, ResultsBeyondTheDoubleRangeCantBeDone) {
    // The results left as {} are not read. The range ends near 1.8e308: squaring 1e200 gives
    // 1e400, and 1e300 times 1e10 gives 1e310. For the pure reactance the square, 1e300, still
    // fits, but dividing it by the 1e-15 that stands in for a zero resistance does not.
    const CommandCase cases[] = {
        {"P of a huge series X", {1e200, 1e200, Form::series}, empty, "p", {}, {}, nullptr},
        {"S of a huge parallel X", {1e200, 1e200, Form::parallel}, empty, "s", {}, {}, nullptr},
        {"P of a huge pure reactance", {0, 1e150, Form::series}, empty, "p", {}, {}, nullptr},
        {"+ overflowing", {1e308, 0, Form::series}, {1e308, 0, Form::series}, "+", {}, {}, nullptr},
        {"& of huge resonating reactances", {100, 1e200, Form::parallel}, {100, -1e200, Form::parallel}, "&", {}, {}, nullptr},
        {"* past the largest double", {1e300, 1, Form::series}, empty, "*10000000000\r", {}, {}, nullptr},
        {"/ past the largest double", {1, 1e300, Form::series}, empty, "/.0000000001\r", {}, {}, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        expectCantBeDone(c.x, c.y, c.keys);
    }
}

TEST(ScaleDialog, AsksOnTheMessageLine) {
    const std::pair<const char*, const char*> dialogs[] = {{"*", "Multiply X by  : "}, {"/", "Divide X by  : "}};
    for (auto [key, prompt] : dialogs) {
        // The answer is left without its Enter, so the dialog is still open when the rows are
        // read.
        Registers calculator({50, 25, Form::series}, empty);
        calculator.type(std::string(key) + "12");
        const std::string expected = std::string(prompt) + "12";
        EXPECT_EQ(trimmedRow(calculator.console, 25), expected) << key;
        // Checks the first column of the prompt and the last typed digit, so the echo has to use
        // the colours of the question.
        for (int column : {1, static_cast<int>(expected.size())}) {
            EXPECT_EQ(calculator.console.cellAt(25, column).foreground, black) << key;
            EXPECT_EQ(calculator.console.cellAt(25, column).background, cyan) << key;
        }
        EXPECT_EQ(rowText(calculator.console, 23, 20, 21), std::string("\x10") + key) << "the key is echoed";
    }
}

// One * serves three answers, because a refused answer leaves the dialog open and X untouched.
// 1.5k and -2 ring the bell, then 3 gives 50 * 3 = 150 and 25 * 3 = 75.
TEST(ScaleDialog, RefusesAnythingButDigitsAndPointsWithTheBell) {
    Registers calculator({50, 25, Form::series}, empty);
    calculator.type("*1.5k\r-2\r 3\r");
    EXPECT_EQ(calculator.terminal.bells(), 2) << "' 3' loses its blank in the answer and passes";
    expectRegister(calculator.state.x, {150, 75, Form::series});
    EXPECT_EQ(rowText(calculator.console, 20, 20, 24), "X * 3");

    Registers asking({50, 25, Form::series}, empty);
    asking.type("/x\r");
    EXPECT_EQ(asking.terminal.bells(), 1);
    EXPECT_EQ(trimmedRow(asking.console, 25), "Divide X by  :") << "asked again on a cleared line";
}

// The label is made from the number and not from the typed text: 007 becomes 7, 0.001 loses its
// leading zero, and 1.2.3 counts up to its second point.
TEST(ScaleDialog, LabelCarriesTheFactorAsANumberText) {
    const std::pair<const char*, std::string> cases[] = {
        {"*123.456\r", "X * 123.456"}, {"*0.001\r", "X * .001"}, {"/1.2.3\r", "X / 1.2"}, {"*007\r", "X * 7"},
        // Factors from 0.1 to 1 are written out, without an exponent; only those below 1E-16 take one,
        // with its sign.
        {"*.5\r", "X * .5"}, {"/0.1\r", "X / .1"}, {"*.999999\r", "X * .999999"},
        {"*.00000000000000001\r", "X * 1D-17"}, {"/.0000000000000000025\r", "X / 2.5D-18"},
        {"*10000000000000000\r", "X * 1D+16"}};
    for (const auto& [keys, label] : cases) {
        Registers calculator({1, 1, Form::series}, empty);
        calculator.type(keys);
        // Compares the full 19 columns between the label's start and the Y in column 39, so a
        // stray digit after the factor fails too. "X * 7" is 5 characters followed by 14 blanks.
        EXPECT_EQ(rowText(calculator.console, 20, 20, 38), label + std::string(19 - label.size(), ' ')) << keys;
    }
}

}  // namespace
