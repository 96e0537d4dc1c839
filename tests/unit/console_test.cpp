/*
 * Drives a Console over a scripted terminal, then reads back its cells, cursor, scroll count and
 * bell count; the later tests do the same through a LineEditor that types into that console. Rows
 * and columns count from 1, on a screen of 25 by 80. Rows 1 to 24 form the tape, which scrolls,
 * while row 25 stays put as a status row. Several tests turn on the pending wrap: a character
 * written in column 80 leaves the cursor there, and only the next character moves on to the
 * following row.
 */
#include "console/console.h"
#include "console/line_editor.h"

#include <gtest/gtest.h>

#include "terminal/scripted_terminal.h"
#include "support/screen_text.h"

namespace {

struct ConsoleTest : ::testing::Test {
    // Declared before the console, which is built on it, because members are constructed in
    // declaration order and destroyed in reverse.
    ScriptedTerminal terminal;
    Console console{terminal};
};

TEST_F(ConsoleTest, ColumnEightyHoldsTheCursorUntilTheNextCharacter) {
    console.moveTo(3, 79);
    console.writeText("ab");
    EXPECT_EQ(console.cursorRow(), 3);
    EXPECT_EQ(console.cursorColumn(), 80);
    console.writeText("c");
    EXPECT_EQ(console.charAt(3, 80), 'b');
    EXPECT_EQ(console.charAt(4, 1), 'c');
    EXPECT_EQ(console.cursorRow(), 4);
    EXPECT_EQ(console.cursorColumn(), 2);
}

TEST_F(ConsoleTest, MoveToCancelsThePendingWrap) {
    console.moveTo(3, 80);
    console.writeText("a");
    // An explicit move drops the wrap still owed from row 3, so b lands exactly at row 5, column
    // 1.
    console.moveTo(5, 1);
    console.writeText("b");
    EXPECT_EQ(console.charAt(5, 1), 'b');
    EXPECT_EQ(console.charAt(4, 1), ' ');
}

TEST_F(ConsoleTest, WritingColumnEightyOfTheLastRowsNeverScrolls) {
    console.moveTo(1, 1);
    console.writeText("top");
    for (int row : {24, 25}) {
        console.moveTo(row, 80);
        console.writeText("z");
    }
    EXPECT_EQ(terminal.scrolls(), 0);
    EXPECT_EQ(console.charAt(1, 1), 't');
    EXPECT_EQ(console.charAt(24, 80), 'z');
    EXPECT_EQ(console.charAt(25, 80), 'z');
}

TEST_F(ConsoleTest, NewLineOnRows24And25ScrollsTheTapeOnly) {
    for (int row : {24, 25}) {
        console.clearScreen();
        console.moveTo(1, 1);
        console.writeText("first");
        console.moveTo(2, 1);
        console.writeText("second");
        console.moveTo(24, 1);
        console.writeText("last");
        console.moveTo(25, 1);
        console.writeText("status");
        console.moveTo(row, 5);
        console.setColor(white, red);
        // From either row the cursor ends at row 24, column 1, and the tape moves up by one:
        // "second" goes from row 2 to row 1 and "last" from row 24 to row 23.
        console.newLine();
        EXPECT_EQ(console.cursorRow(), 24) << row;
        EXPECT_EQ(console.cursorColumn(), 1) << row;
        EXPECT_EQ(trimmedRow(console, 1), "second") << row;
        EXPECT_EQ(trimmedRow(console, 23), "last") << row;
        EXPECT_EQ(trimmedRow(console, 24), "") << row;
        EXPECT_EQ(console.cellAt(24, 1).background, red) << "the new row takes the colours in force";
        EXPECT_EQ(trimmedRow(console, 25), "status") << row;
    }
}

TEST_F(ConsoleTest, NewLineErasesNothingOnTheRowItLeaves) {
    console.moveTo(10, 1);
    console.writeText("keep");
    // The cursor is put inside the word, so a new line that erased to the end of the row would
    // leave only "ke".
    console.moveTo(10, 3);
    console.newLine();
    EXPECT_EQ(trimmedRow(console, 10), "keep");
    EXPECT_EQ(console.cursorRow(), 11);
}

TEST_F(ConsoleTest, TabToPadsWithBlanksOrStartsANewRowWhenPastTheColumn) {
    console.moveTo(5, 1);
    console.writeText("xxxxxxxxxx");
    console.moveTo(5, 3);
    console.setColor(white, cyan);
    // Columns 3, 4 and 5 are overwritten with blanks in the current colours, and the x already in
    // column 6 stays.
    console.tabTo(6);
    EXPECT_EQ(rowText(console, 5, 1, 7), "xx   xx");
    EXPECT_EQ(console.cellAt(5, 4).background, cyan);
    EXPECT_EQ(console.cursorColumn(), 6);

    console.moveTo(7, 20);
    console.writeText(std::string(20, 'L'));  // reaches column 39
    // The twenty characters leave the cursor on column 40, one past the target, so the tab starts
    // row 8 and blanks columns 1 to 38.
    console.tabTo(39);
    EXPECT_EQ(console.cursorRow(), 8);
    EXPECT_EQ(console.cursorColumn(), 39);
    EXPECT_EQ(rowText(console, 8, 1, 38), std::string(38, ' '));

    console.moveTo(9, 80);
    console.writeText("w");  // pending wrap: the next character would land on row 10
    // The cursor still reads 80 here, yet column 80 is already filled, so comparing column numbers
    // alone would leave it on row 9.
    console.tabTo(80);
    EXPECT_EQ(console.cursorRow(), 10);
    EXPECT_EQ(console.cursorColumn(), 80);
}

TEST_F(ConsoleTest, ClearScreenUsesTheColoursInForce) {
    console.moveTo(12, 12);
    console.setColor(black, cyan);
    console.clearScreen();
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 1);
    for (int row = 1; row <= 25; ++row)
        for (int column = 1; column <= 80; ++column)
            ASSERT_EQ(console.cellAt(row, column), (Cell{' ', black, cyan}));
}

TEST_F(ConsoleTest, SetColorWithOneArgumentKeepsTheBackground) {
    console.setColor(black, cyan);
    console.setColor(brightWhite);
    console.writeText("a");
    EXPECT_EQ(console.cellAt(1, 1), (Cell{'a', brightWhite, cyan}));
}

TEST_F(ConsoleTest, CharactersAreBytesOfTheCodePage) {
    // Code 16 is stored as a character, not obeyed as a control, and codes above 127 read back
    // unsigned: 230, not -26.
    console.writeText("\x10\xE6\xEA");
    EXPECT_EQ(console.charAt(1, 1), 16);
    EXPECT_EQ(console.charAt(1, 2), 230);
    EXPECT_EQ(console.charAt(1, 3), 234);
}

struct LineCase {
    const char* keys;
    const char* text;
    const char* screen;  // columns 10 onwards of row 3
};

// Types the keys into a line that starts at the cursor, up to the Enter that ends it; counts the keys
// refused in `refused`.
std::string typeLine(Console& console, std::string_view keys, int* refused = nullptr) {
    LineEditor line(console);
    for (const char key : keys) {
        // The cast keeps bytes above 127 positive where char is signed, so \xE6 arrives as 230.
        const LineEditor::Pressed pressed = line.press(console, static_cast<std::uint8_t>(key));
        if (pressed == LineEditor::Pressed::ended) break;
        if (pressed == LineEditor::Pressed::refused && refused) ++*refused;
    }
    return line.text();
}

TEST_F(ConsoleTest, LineEditorEchoesAndEdits) {
    // Backspace and \x7f both remove the last character and do nothing on an empty line, Escape
    // drops the whole line, and other control codes such as tab leave no trace. Literals are split
    // after \x7f and \x1b because a following 4 or d would be read as part of the hex escape.
    const LineCase cases[] = {
        {"50+j25\r", "50+j25", "50+j25"},
        {"\r", "", ""},
        {"12\b3\r", "13", "13"},
        {"12\x7f\x7f\x7f" "4\r", "4", "4"},
        {"abc\x1b" "d\r", "d", "d"},
        {"a\tb\x01\r", "ab", "ab"},
        {"\xE6\r", "\xE6", "\xE6"},
    };
    for (const auto& c : cases) {
        console.clearScreen();
        console.moveTo(3, 10);
        EXPECT_EQ(typeLine(console, c.keys), c.text) << c.keys;
        std::string shown = rowText(console, 3).substr(9);
        // On a blank row the search gives npos, and adding 1 wraps it to 0, so the whole string is
        // erased as the empty case needs.
        shown.erase(shown.find_last_not_of(' ') + 1);
        EXPECT_EQ(shown, c.screen) << c.keys;
        EXPECT_EQ(console.cursorColumn(), 10 + static_cast<int>(std::string(c.text).size())) << c.keys;
    }
}

TEST_F(ConsoleTest, LineEditorSaysWhenEnterEndsTheLine) {
    console.moveTo(23, 22);
    LineEditor line(console);
    EXPECT_EQ(line.press(console, '7'), LineEditor::Pressed::edited);
    // Enter only reports the end: it adds nothing to the text and leaves the cursor just after the
    // 7, on the same row.
    EXPECT_EQ(line.press(console, keyCode::enter), LineEditor::Pressed::ended);
    EXPECT_EQ(line.text(), "7");
    EXPECT_EQ(console.cursorRow(), 23);
    EXPECT_EQ(console.cursorColumn(), 23);
    EXPECT_EQ(console.charAt(23, 22), '7');
}

TEST_F(ConsoleTest, LineEditorRefusesInputPastColumn80) {
    console.moveTo(25, 75);
    int refused = 0;
    // Columns 75 to 80 take abcdef, so g and h are the two refusals. The backspaces then remove f
    // and e, starting from the full column 80, and X and Y fill the gap.
    EXPECT_EQ(typeLine(console, "abcdefgh\b\bXY\r", &refused), "abcdXY");
    EXPECT_EQ(trimmedRow(console, 25).substr(74), "abcdXY");
    EXPECT_EQ(refused, 2);
    EXPECT_EQ(terminal.bells(), 0) << "the line rings no bell itself";
    EXPECT_EQ(terminal.scrolls(), 0);
    EXPECT_EQ(console.charAt(24, 1), ' ');
}

}  // namespace
