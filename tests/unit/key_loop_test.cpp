/*
 * Plays scripted keys into whole sessions and checks what the user would notice: screen text,
 * colours, the cursor, the bell and whether the program quits. A session begins on the help
 * screen; start leaves it for the first tape block and plays the keys it is given, and type sends
 * more. The newest block stands on rows 20 and 21 and a further one moves it up three rows, so the
 * tests look at row 17 or 14 to see whether a block was added. Row 23 is the prompt, row 25 the
 * status and message line.
 */
#include "session/key_loop.h"

#include <gtest/gtest.h>

#include "entry/typed_input.h"
#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

// These 23 characters and the 3 of the register's name fill columns 39 to 64. The * of an empty
// register stands where a series one shows +.
const std::string emptyRegisterLine = "   0.000  *  j   0.000 ";

TEST(KeyTests, DigitOrPointLowerLetterAndUpperChar) {
    for (const char c : {'7', '0', '9', '.'}) EXPECT_TRUE(isDigitOrPoint(c)) << c;
    // The characters just outside the ranges are among the cases: / and : enclose the digits, `
    // and { the lower-case letters.
    for (const char c : {'\0', 'a', '-', ' ', '/', ':'}) EXPECT_FALSE(isDigitOrPoint(c)) << c;
    EXPECT_TRUE(isLowerLetter('a'));
    EXPECT_TRUE(isLowerLetter('z'));
    EXPECT_FALSE(isLowerLetter('A'));
    EXPECT_FALSE(isLowerLetter('{'));
    EXPECT_FALSE(isLowerLetter('`'));
    // Characters outside a to z come back as they are, among them the byte E6, the micro sign of
    // the program's code page.
    const std::pair<char, char> upper[] = {{'a', 'A'}, {'z', 'Z'}, {'{', '{'}, {'5', '5'}, {'\xE6', '\xE6'}, {'`', '`'}};
    for (auto [c, expected] : upper) EXPECT_EQ(upperChar(c), expected) << c;
}

TEST(StartUp, HelpScreenComesFirstAndWaitsForAKey) {
    ScriptedCalculator calculator;  // the session starts on the help screen
    EXPECT_EQ(rowText(calculator.console, 2, 30, 51), " QUELMAR COMMAND MENU ");
    EXPECT_EQ(calculator.console.cellAt(2, 30).background, cyan);
    EXPECT_EQ(trimmedRow(calculator.console, 3), "Operating on X register only:");
    EXPECT_EQ(rowText(calculator.console, 24, 1, 78),
              "      H     show this Help screen again (see QUELMAR.TXT for more information)");
    EXPECT_EQ(rowText(calculator.console, 25, 72, 80), " Press \x11\xD9");
    EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan);
    EXPECT_EQ(calculator.console.cellAt(25, 40).background, black);
    EXPECT_EQ(rowText(calculator.console, 1), std::string(80, ' '));
}

TEST(StartUp, FirstTapeBlockPromptAndStatusLine) {
    ScriptedCalculator calculator;
    calculator.start();
    const Console& console = calculator.console;
    EXPECT_EQ(rowText(console, 20, 39, 64), "Y  " + emptyRegisterLine);
    EXPECT_EQ(rowText(console, 21, 39, 64), "X  " + emptyRegisterLine);
    for (int row : {1, 19, 22, 24}) EXPECT_EQ(trimmedRow(console, row), "") << row;
    EXPECT_EQ(trimmedRow(console, 23), blankPromptRow);
    EXPECT_EQ(rowText(console, 25), startUpStatusLine);
    EXPECT_EQ(calculator.terminal.presentedCursorRow(), 23);
    // Column 21 is where typing begins, right after the prompt mark in column 20.
    EXPECT_EQ(calculator.terminal.presentedCursorColumn(), 21);
}

TEST(KeyLoop, ExchangeDrawsATapeBlockWithItsLabel) {
    for (const char* key : {"E", "e"}) {
        ScriptedCalculator calculator;
        calculator.start();
        // This changes the state but not the screen: the block already drawn still shows an empty
        // X, and 50 + j25 first appears in the block that E draws, as Y.
        calculator.state.x = {50, 25, Form::series};
        calculator.type(key);
        EXPECT_EQ(calculator.state.y.resistance, 50);
        EXPECT_EQ(calculator.state.x.form, Form::empty);
        const Console& console = calculator.console;
        EXPECT_EQ(rowText(console, 20, 20, 64), "E                  Y    50.000  +  j  25.000 ") << key;
        EXPECT_EQ(rowText(console, 21, 39, 64), "X  " + emptyRegisterLine);
        // This is the start-up block, moved up from row 20.
        EXPECT_EQ(rowText(console, 17, 39, 41), "Y  ");
        EXPECT_EQ(trimmedRow(console, 23), blankPromptRow);
    }
}

TEST(KeyLoop, InvalidCommandShowsTheUpperCasedKey) {
    const std::pair<const char*, const char*> cases[] = {
        {"b", "B"}, {"K", "K"}, {" ", " "}, {",", ","}, {"\t", "\t"}, {"\b", "\b"}};
    for (auto [key, shown] : cases) {
        ScriptedCalculator calculator;
        calculator.start(key);
        const std::string expected = " Invalid command <" + std::string(shown) + "> ";
        EXPECT_EQ(rowText(calculator.console, 25).substr(0, expected.size()), expected) << key;
        EXPECT_EQ(calculator.console.cellAt(25, 1).background, red);
        EXPECT_EQ(calculator.terminal.bells(), 1);
        EXPECT_EQ(rowText(calculator.console, 23, 20, 21), "\x10 ") << "an invalid key is not echoed";


        // A second session gets the same key and then Enter, which takes the message away and
        // brings the status line back. Had the error drawn a block, the start-up one would now be
        // on row 17.
        ScriptedCalculator afterEnter;
        afterEnter.start(std::string(key) + "\r");
        EXPECT_EQ(rowText(afterEnter.console, 25), startUpStatusLine);
        EXPECT_EQ(trimmedRow(afterEnter.console, 23), blankPromptRow) << key;
        EXPECT_EQ(rowText(afterEnter.console, 17, 39, 39), " ") << "no tape block after an error";
    }
}

TEST(KeyLoop, EnterDoesNothingButBlankThePromptArea) {
    ScriptedCalculator calculator;
    calculator.start();
    calculator.console.moveTo(23, 21);
    // The 59 nines and the ! are 60 characters and fill columns 21 to 80, so Enter has to blank
    // the row to its very end.
    calculator.console.writeText(std::string(59, '9') + "!");  // a refused entry may reach column 80
    calculator.type("\r");
    EXPECT_EQ(rowText(calculator.console, 23, 20, 80), "\x10" + std::string(60, ' '));
    EXPECT_EQ(calculator.terminal.bells(), 0);
}

TEST(QuitDialog, AsksOnTheMessageLine) {
    ScriptedCalculator calculator;
    calculator.start("\x1b");
    EXPECT_EQ(rowText(calculator.console, 25),
              "  Quit?  Press Y to confirm." + std::string(30, ' ') + " To resume... Press \x11\xD9");
    EXPECT_EQ(calculator.console.cellAt(25, 60).background, red);
    EXPECT_EQ(calculator.terminal.bells(), 1);
    // Esc alone only asks; the flag waits for the answer.
    EXPECT_FALSE(calculator.quit);
}

TEST(QuitDialog, YesQuitsOnAClearedScreenAnythingElseResumes) {
    for (const char* key : {"Y", "y"}) {
        ScriptedCalculator calculator;
        calculator.start(std::string("\x1b") + key);
        EXPECT_TRUE(calculator.quit) << key;
        for (int row = 1; row <= 25; ++row) ASSERT_EQ(trimmedRow(calculator.console, row), "") << key;
        EXPECT_EQ(calculator.console.cellAt(25, 1).background, black);
    }
    // The dialog uses up its answer: 1 does not start an entry on the prompt, and a second Esc
    // does not ask again.
    for (const char* key : {"\r", "\x1b", "N", "n", "1"}) {
        ScriptedCalculator calculator;
        calculator.start(std::string("\x1b") + key);
        EXPECT_FALSE(calculator.quit) << key;
        EXPECT_EQ(rowText(calculator.console, 25), startUpStatusLine) << key;
        EXPECT_EQ(trimmedRow(calculator.console, 23), blankPromptRow) << key;
    }
}

TEST(HelpCommand, BringsTheTapeBackInWhite) {
    // Three sessions get the same E, so the screen without H, during the help and after it can be
    // compared.
    ScriptedCalculator before;
    before.start("E");
    ScriptedCalculator during;
    during.start("Eh");
    EXPECT_EQ(rowText(during.console, 2, 30, 51), " QUELMAR COMMAND MENU ") << "help screen waits";
    EXPECT_EQ(trimmedRow(during.console, 23), "     Esc    quit");

    ScriptedCalculator after;
    after.start("Eh\x1b");  // any key leaves the help screen, Esc included
    // rowText gives characters without their colours, so the white of the restored tape is checked
    // separately.
    for (int row = 1; row <= 22; ++row) EXPECT_EQ(rowText(after.console, row), rowText(before.console, row)) << row;
    EXPECT_EQ(rowText(after.console, 25), startUpStatusLine);
    EXPECT_EQ(after.console.cellAt(17, 39).foreground, white) << "labels come back in white";
    EXPECT_EQ(after.console.cellAt(18, 52).foreground, white);
    EXPECT_EQ(after.terminal.bells(), 0) << "Esc on the help screen opens no quit dialog";
    // Start-up and E have drawn two blocks; a third would have moved the first from row 17 to row
    // 14.
    EXPECT_EQ(rowText(after.console, 14, 39, 39), " ") << "no tape block after H";
}

TEST(HelpCommand, ShowsWaitWhileSavingTheScreen) {
    ScriptedCalculator calculator;
    calculator.start("H");
    // While the help screen waits, row 25 holds the credit text and the press-Enter prompt.
    EXPECT_EQ(rowText(calculator.console, 25, 72, 80), " Press \x11\xD9");
    EXPECT_EQ(rowText(calculator.console, 25, 1, 9), " QUELMAR ");
}

}  // namespace
