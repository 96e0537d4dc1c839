/*
 * Checks what the drawing functions leave on the 80-column, 25-row screen: text, colours,
 * scrolling, cursor position and when the bell is due. Most tests draw straight onto the console
 * of a scripted calculator and read the cells back, with rowText where blanks count and trimmedRow
 * where trailing ones do not. Two tests send keys through the calculator instead, because clamping
 * the registers and ending a message's wait happen there and not in the drawing. Screen rows and
 * columns count from 1 but string offsets from 0, so substr(71) begins at column 72.
 */
#include "view/screen_view.h"

#include <gtest/gtest.h>

#include "outcome/shown_text.h"

#include <cmath>
#include <string>
#include <vector>

#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {


struct ScreenViewTest : ::testing::Test {
    ScriptedCalculator calculator;
    // Bound to the calculator's own console, so calculator has to be declared, and thus
    // constructed, before it.
    Console& console = calculator.console;
    Settings settings;
};

TEST_F(ScreenViewTest, StatusLineFillsRow25InItsColours) {
    // Colours the status line does not use are put in force first, so the cell checks below fail
    // if drawStatusLine relies on whatever was set before it.
    console.setColor(brightWhite, red);
    drawStatusLine(console, settings);
    EXPECT_EQ(rowText(console, 25), startUpStatusLine);
    // Columns whose background is black: the gaps between the cyan pieces, and "elp" (white on black).
    const std::string blackColumns = "14 22 30 31 55 56 60 61 70 71 73 74 75 76 77";
    for (int column = 1; column <= 80; ++column) {
        const Cell& cell = console.cellAt(25, column);
        // The blanks on both sides make the search match whole numbers only: without them column 1
        // would be found inside "14" and column 7 inside "70".
        const std::string columnWord = std::string(" ").append(std::to_string(column)).append(" ");
        const bool onBlack = (" " + blackColumns + " ").find(columnWord) != std::string::npos;
        EXPECT_EQ(cell.background, onBlack ? black : cyan) << "column " << column;
        EXPECT_EQ(cell.foreground, column >= 73 && column <= 75 ? white : black) << "column " << column;
    }
}

TEST_F(ScreenViewTest, StatusLineShowsTheSettings) {
    // 14.2e6 is scaled to 14.200MHz, 75.5 is rounded to the whole number 76, and 0.66 is filled up
    // to three decimals. Code \xEA is the ohm sign of the screen's character set.
    drawStatusLine(console, {14.2e6, 75.5, 0.66});
    EXPECT_EQ(rowText(console, 25, 1, 29), "F=  14.200MHz Z=  76\xEA V=0.660");
}

TEST_F(ScreenViewTest, RegisterLineOfEachForm) {
    struct Case {
        ImpedanceRegister work;
        const char* line;
    };
    // The sign in column 11 tells the form: * for empty, + for series, & for parallel. A negative
    // reactance puts its minus before the j, so -0.5 reads "-j 500.000m", while a negative zero
    // must show no minus at all.
    const Case cases[] = {
        {{0, 0, Form::empty}, "   0.000  *  j   0.000 "},
        {{50, 25, Form::series}, "  50.000  +  j  25.000 "},
        {{1500, -0.5, Form::parallel}, "   1.500k & -j 500.000m"},
        {{50, -0.0, Form::series}, "  50.000  +  j   0.000 "},
    };
    for (const auto& c : cases) {
        console.moveTo(5, 1);
        // Black on purpose: the white and bright white found below can then only come from
        // printRegisterLine.
        console.setColor(black);
        printRegisterLine(console, registerLine(c.work));
        EXPECT_EQ(registerLine(c.work).text(), c.line);
        EXPECT_EQ(rowText(console, 5, 1, 23), c.line);
        // Column 11 holds the form sign, column 13 the place of the reactance's minus and column
        // 23 that of its unit prefix.
        EXPECT_EQ(console.cellAt(5, 11).foreground, brightWhite);
        EXPECT_EQ(console.cellAt(5, 13).foreground, white);
        EXPECT_EQ(console.cellAt(5, 23).foreground, white);
    }
}

// The label starts in column 20, the register's name stands in column 39 and its 23-character line
// fills columns 42 to 64. The form sign, eleventh in that line, therefore falls in column 52.
TEST_F(ScreenViewTest, TapeBlockLayoutAndScrolling) {
    const TapeBlock block{"T", {50, 25, Form::series}, {100, -100, Form::parallel}};
    console.clearScreen();
    drawTapeBlock(console, block);
    EXPECT_EQ(rowText(console, 20, 20, 64), "T                  Y    50.000  +  j  25.000 ");
    EXPECT_EQ(rowText(console, 21), std::string(38, ' ') + "X   100.000  & -j 100.000 " + std::string(16, ' '));
    for (int row : {22, 23, 24}) EXPECT_EQ(trimmedRow(console, row), "");
    EXPECT_EQ(console.cellAt(20, 20).foreground, brightWhite);
    EXPECT_EQ(console.cellAt(20, 39).foreground, brightWhite);
    EXPECT_EQ(console.cellAt(20, 45).foreground, white);
    EXPECT_EQ(console.cellAt(21, 52).foreground, brightWhite);

    // A second block moves the first up by three rows, Y from 20 to 17 and X from 21 to 18, and
    // takes the rows it left.
    drawTapeBlock(console, block);
    EXPECT_EQ(rowText(console, 17, 39, 39), "Y");
    EXPECT_EQ(rowText(console, 18, 39, 39), "X");
    EXPECT_EQ(rowText(console, 20, 39, 39), "Y");
}

// The key loop clamps X and Y before their tape block: what the tape shows is what they hold.
TEST(TapeBlock, TinyValuesAreShownAndKeptAsZero) {
    ScriptedCalculator calculator;
    calculator.start();
    CalculatorState& state = calculator.state;
    state.y = {9.9e-7, 1e-6, Form::parallel};
    state.x = {-3, -5e-7, Form::series};
    // The key exchanges X and Y, so the checks read crosswise: Y now holds the old X, whose -3 and
    // -5e-7 both become 0, and X holds the old Y, whose 9.9e-7 becomes 0 while 1e-6 is kept.
    calculator.type("e");
    EXPECT_EQ(state.y.resistance, 0);
    EXPECT_EQ(state.y.reactance, 0);
    // Comparing with 0 would accept -0.0 as well, so the sign is tested separately.
    EXPECT_FALSE(std::signbit(state.y.reactance));
    EXPECT_EQ(state.x.resistance, 0);
    EXPECT_EQ(state.x.reactance, 1e-6) << "1E-6 is above the single-precision threshold";
    EXPECT_EQ(rowText(calculator.console, 20, 42, 64), "   0.000  +  j   0.000 ");
    EXPECT_EQ(trimmedRow(calculator.console, 21).substr(41), "   0.000  &  j %1000.000n");
}

TEST_F(ScreenViewTest, LongLabelPushesTheYLineToTheNextRow) {
    console.clearScreen();
    // From column 20, 21 characters reach column 40 and would cover the Y in column 39. The label
    // gets row 19 to itself, and Y and X stay on rows 20 and 21.
    drawTapeBlock(console, TapeBlock{"X * 12345678901234567", {}, {}});  // 21 characters
    EXPECT_EQ(trimmedRow(console, 19), std::string(19, ' ') + "X * 12345678901234567");
    EXPECT_EQ(rowText(console, 20, 1, 41), std::string(38, ' ') + "Y  ");
    EXPECT_EQ(rowText(console, 21, 39, 39), "X");
}

// Rows 23 and 24 full of what was typed there (an entry echoed up to column 80 on the prompt row): a
// tape block leaves none of it beside a register, also on the row of a long label. Only columns 1 to 19
// of the prompt row are not the block's.
TEST_F(ScreenViewTest, TapeBlockBlanksTheRestOfEveryRowItWrites) {
    const std::string typed(80, '#');
    // Y line and padding make 42 characters, columns 39 to 80, so each expected row below adds up
    // to exactly 80 and a single leftover # fails the comparison.
    const std::string yLine = "Y     0.000  *  j   0.000 " + std::string(16, ' ');
    const std::string xLine = std::string(38, ' ') + "X     0.000  *  j   0.000 " + std::string(16, ' ');
    struct Case {
        const char* label;
        int firstRow;
        std::vector<std::string> rows;
    };
    // The text typed on row 23 moves up with the block, to row 20, or to row 19 when a long label
    // adds a row. Its first 19 characters must survive there.
    const Case cases[] = {
        {"", 20, {typed.substr(0, 19) + std::string(19, ' ') + yLine, xLine}},
        {"X * 12345678901234567", 19,
         {typed.substr(0, 19) + "X * 12345678901234567" + std::string(40, ' '), std::string(38, ' ') + yLine, xLine}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        console.clearScreen();
        for (int row : {23, 24}) {
            console.moveTo(row, 1);
            console.writeText(typed);
        }
        drawTapeBlock(console, TapeBlock{c.label, {}, {}});
        for (std::size_t i = 0; i < c.rows.size(); ++i) EXPECT_EQ(rowText(console, c.firstRow + i), c.rows[i]);
    }
}

TEST_F(ScreenViewTest, AnErrorBlanksRow24) {
    console.moveTo(24, 1);
    console.writeText(std::string(80, '#'));
    EXPECT_EQ(keyWaitsOf(Message{Message::Kind::error, "Can't be done"}), 1);
    drawOutcome(console, Message{Message::Kind::error, "Can't be done"});
    EXPECT_EQ(calculator.terminal.bells(), 0) << "the bell is an outcome of its own";
    // The blanking covers columns 1 to 79, so the # in column 80 remains.
    EXPECT_EQ(rowText(console, 24), std::string(79, ' ') + "#");
    EXPECT_EQ(trimmedRow(console, 25), " Can't be done" + std::string(57, ' ') + " Press \x11\xD9");
}

// The draws that ring the bell: an error, the quit question, and the first wait of a line of W that
// cannot be done, not its second (the press-Enter prompt alone) nor a line that can.
TEST(ScreenViewBell, RingsWithErrorsAndTheQuitQuestion) {
    // A line without a reading is one that cannot be done, and it takes two parts: its message and
    // the wait for Enter. In oneOfTwo the second line is therefore part 2, whereas in secondCannot
    // the first line takes only part 0 and the failing one is part 1.
    const MatchReading reading{{2, 2}, HeldValue{9.5, 9.5}};
    const VswrReadout oneOfTwo{{{true, 75, std::nullopt}, {false, 50, reading}}};
    const VswrReadout secondCannot{{{true, 75, reading}, {false, 50, std::nullopt}}};
    struct Case {
        const char* name;
        Outcome outcome;
        int part;
        bool rings;
    };
    const Case cases[] = {
        {"error", Message{Message::Kind::error, "Can't be done"}, 0, true},
        {"notice", Message{Message::Kind::notice, "Zero reactance"}, 0, false},
        {"in the dialog", Message{Message::Kind::inDialog, "Redo from start"}, 0, false},
        {"quit question", QuitQuestion{}, 0, true},
        {"W's first line cannot be done", oneOfTwo, 0, true},
        {"its press-Enter wait", oneOfTwo, 1, false},
        {"the line after it", oneOfTwo, 2, false},
        {"W's second line cannot be done", secondCannot, 1, true},
        {"W's first line can", secondCannot, 0, false},
        {"a read-out", QualityFactorReadout{{1, 1}}, 0, false},
        {"a tape block", TapeBlock{}, 0, false},
    };
    for (const Case& c : cases) EXPECT_EQ(ringsBell(c.outcome, c.part), c.rings) << c.name;
}

TEST_F(ScreenViewTest, MessageLineWhileWaiting) {
    struct Case {
        const char* name;
        Message message;
        const char* text;
        int foreground, background;
    };
    const Case cases[] = {
        {"error", {Message::Kind::error, "Can't be done"}, " Can't be done ", white, red},
        {"notice", {Message::Kind::notice, "Zero reactance"}, " Zero reactance ", black, cyan},
    };
    for (const auto& c : cases) {
        // A new calculator for each case, so that nothing of the previous message can remain on
        // row 25.
        ScriptedCalculator fresh;
        drawOutcome(fresh.console, c.message);
        EXPECT_EQ(shownText(c.message), c.text);
        const std::string row = rowText(fresh.console, 25);
        EXPECT_EQ(row.substr(0, std::string(c.text).size()), c.text) << c.name;
        EXPECT_EQ(row.substr(71), " Press \x11\xD9") << c.name;
        EXPECT_EQ(fresh.console.cellAt(25, 2).background, c.background) << c.name;
        EXPECT_EQ(fresh.console.cellAt(25, 2).foreground, c.foreground) << c.name;
        EXPECT_EQ(fresh.console.cellAt(25, 80).background, c.background) << c.name;
        // Column 40 lies between the message and the press-Enter prompt: the two are separate
        // coloured pieces, not one bar across the row.
        EXPECT_EQ(fresh.console.cellAt(25, 40).background, black) << c.name;
    }
}

TEST_F(ScreenViewTest, TheKeyAfterAMessageBringsBackTheStatusLine) {
    calculator.start("k");
    EXPECT_EQ(calculator.session.waiting(), Waiting::keyAfterOutcome);
    // The q is used up by ending the wait: the session is back at the command prompt, with no
    // read-out waiting for a key.
    calculator.type("q");
    EXPECT_EQ(calculator.session.waiting(), Waiting::commandKey);
    EXPECT_EQ(rowText(console, 25), startUpStatusLine);
    // The colours left in force are white on black: the next text is written in them.
    console.moveTo(1, 1);
    console.writeText("#");
    EXPECT_EQ(console.cellAt(1, 1), (Cell{'#', white, black}));
}

TEST_F(ScreenViewTest, ClearMessageLineBlanksRow25InBlack) {
    drawStatusLine(console, settings);
    clearMessageLine(console);
    EXPECT_EQ(trimmedRow(console, 25), "");
    EXPECT_EQ(console.cellAt(25, 1).background, black);
    // The cursor has to be back at the start of the row after the blanks are written, not where
    // they ended.
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
}

}  // namespace
