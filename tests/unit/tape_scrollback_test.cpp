#include "view/tape_scrollback.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/glyphs.h"
#include "core/calculator_state.h"
#include "terminal/scripted_terminal.h"
#include "session/key_loop.h"
#include "support/navigation_keys.h"
#include "view/screen_view.h"

namespace {

// Keeps every screen it is shown, with its cursor.
class RecordingTerminal : public ScriptedTerminal {
public:
    void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) override {
        ScriptedTerminal::present(grid, cursorRow, cursorColumn);
        shown.push_back(grid);
    }
    std::vector<ScreenGrid> shown;
};

// The calculator at the command prompt, driven one key at a time.
struct Calculator {
    RecordingTerminal terminal;
    Console console{terminal};
    Session session{console, Opening::commandPrompt};
    CalculatorState& state = session.state();

    // Waits at the first command prompt.
    Calculator() { press({}); }

    // Types the keys and runs the key loop until they run out.
    void press(std::initializer_list<Key> keys) {
        for (Key key : keys) terminal.press(key);
        runKeyLoop(session, terminal);
    }
    void type(std::string_view keys) {
        for (char c : keys) terminal.press(Key{static_cast<std::uint8_t>(c)});
        press({});
    }
    const ScreenGrid& lastShown() const { return terminal.shown.back(); }
};

std::string rowText(const ScreenRow& row) {
    std::string text;
    for (const Cell& cell : row) text.push_back(static_cast<char>(cell.code));
    return text.erase(text.find_last_not_of(' ') + 1);
}

// The screen at the prompt as the scroll-back shows its rows one row back: the prompt glyph taken away.
ScreenGrid withoutPromptGlyph(ScreenGrid grid) {
    grid[promptRow - 1][promptColumn - 1] = Cell{};
    return grid;
}

// Rows 1 to 22 of the two screens are the same: the rows above the prompt row, which stay on the tape as
// they are while the next blocks push them up.
bool sameRowsAbovePrompt(const ScreenGrid& a, const ScreenGrid& b) {
    return std::equal(a.begin(), a.begin() + promptRow - 1, b.begin());
}

TEST(TapeHistory, KeepsTheNewestRowsInOrder) {
    TapeHistory history(3);
    for (std::uint8_t code : {'a', 'b', 'c', 'd', 'e'}) {
        ScreenRow row;
        row[0].code = code;
        history.keep(row);
    }
    ASSERT_EQ(history.size(), 3u);
    EXPECT_EQ(history.row(0)[0].code, 'c');
    EXPECT_EQ(history.row(2)[0].code, 'e');
}

// Sixty tape blocks: each page back shows exactly the tape as it stood eight blocks (24 rows) earlier,
// colours included (rows 23 and 24 hold the next block by then); End brings back the screen as it was.
TEST(ScrollBack, PagesShowTheTapeAsItWasShown) {
    Calculator calculator;
    std::vector<ScreenGrid> atPrompt{calculator.lastShown()};
    for (int block = 1; block <= 60; ++block) {
        calculator.type(std::to_string(block) + "+j" + std::to_string(block) + "\r");
        atPrompt.push_back(calculator.lastShown());
    }
    const ScreenGrid live = calculator.lastShown();
    // Three rows a block from the first one (the start-up block) on; the blank rows above it, and the
    // three that the start-up block pushed off before the first prompt, are no part of the tape.
    const auto firstTapeRow = std::find_if(atPrompt[0].begin(), atPrompt[0].end(), [](const ScreenRow& row) {
        return std::any_of(row.begin(), row.end(), [](const Cell& cell) { return cell.code != ' '; });
    });
    const std::size_t rowsAboveFirstBlock = static_cast<std::size_t>(firstTapeRow - atPrompt[0].begin());
    const std::size_t kept = calculator.console.tapeHistory().size();
    ASSERT_EQ(kept, 60u * 3 - rowsAboveFirstBlock);

    const std::size_t before = calculator.terminal.shown.size() + 1;  // the prompt is shown first
    calculator.press({pageUp, pageUp, pageUp, pageUp, pageUp, pageUp, home, pageUp, end});
    const std::vector<ScreenGrid>& shown = calculator.terminal.shown;
    ASSERT_EQ(shown.size(), before + 9);
    for (std::size_t page = 1; page <= 6; ++page) {
        const ScreenGrid& view = shown[before + page - 1];
        EXPECT_TRUE(sameRowsAbovePrompt(view, atPrompt[60 - page * 8])) << "page " << page;
        EXPECT_EQ(view[promptRow - 1], atPrompt[61 - page * 8][19]) << "page " << page;  // the next block
        EXPECT_EQ(rowText(view[screenRows - 1]), "Tape rows " + std::to_string(kept - page * 24 + 1) + "-" +
                                                     std::to_string(kept - page * 24 + 24) + " of " +
                                                     std::to_string(kept) +
                                                     "  PgUp PgDn Up Down Home  End Esc: live tape");
    }
    // Home: the oldest kept rows, the first block's at the top.
    for (const ScreenGrid& top : {shown[before + 6], shown[before + 7]}) {
        EXPECT_TRUE(std::equal(top.begin(), top.begin() + (promptRow - 1 - rowsAboveFirstBlock), firstTapeRow));
        EXPECT_EQ(rowText(top[screenRows - 1]).substr(0, 23), "Tape rows 1-24 of " + std::to_string(kept) + "  ");
    }
    EXPECT_EQ(shown.back(), live);
    EXPECT_EQ(calculator.terminal.presentedCursorRow(), promptRow);
    EXPECT_EQ(calculator.terminal.presentedCursorColumn(), promptColumn + 1);
}

TEST(ScrollBack, UpDownAndPgDnMoveAndReachTheLiveTape) {
    Calculator calculator;
    for (int block = 1; block <= 20; ++block) calculator.type("1+j1\r");
    const ScreenGrid live = calculator.lastShown();
    const TapeHistory& history = calculator.console.tapeHistory();

    const std::size_t before = calculator.terminal.shown.size() + 1;  // the prompt is shown first
    calculator.press({up, up, up, down, pageDown});
    const std::vector<ScreenGrid>& shown = calculator.terminal.shown;
    ASSERT_EQ(shown.size(), before + 5);  // four views, then the page down reaches the live tape
    const ScreenGrid& oneBack = shown[before];
    EXPECT_EQ(oneBack[0], history.row(history.size() - 1));
    EXPECT_TRUE(std::equal(oneBack.begin() + 1, oneBack.begin() + scrollingRows, withoutPromptGlyph(live).begin()));
    EXPECT_EQ(oneBack[promptRow][promptColumn - 1], Cell{});  // the prompt row is no place to type here
    EXPECT_EQ(calculator.terminal.presentedCursorRow(), promptRow);
    EXPECT_EQ(shown[before + 2][0], history.row(history.size() - 3));
    EXPECT_EQ(shown[before + 3][0], history.row(history.size() - 2));
    EXPECT_EQ(shown.back(), live);
}

// End and Esc only come back; any other key comes back and acts as at the prompt; nothing else reads
// the navigation keys.
TEST(ScrollBack, KeysThatComeBack) {
    Calculator calculator;
    for (int block = 1; block <= 10; ++block) calculator.type("1+j1\r");
    calculator.type("50+j25\r75&-100\r");
    const ScreenGrid live = calculator.lastShown();

    calculator.press({pageUp, Key::escape, home, end});
    EXPECT_EQ(calculator.lastShown(), live);  // no quit question
    EXPECT_EQ(calculator.terminal.bells(), 0);

    calculator.press({pageUp, Key{'e'}});
    EXPECT_EQ(calculator.state.x.resistance, 50);
    EXPECT_EQ(calculator.state.y.resistance, 75);
    calculator.press({pageUp, Key{'1'}, Key{'2'}, Key{'+'}, Key{'3'}, Key::enter});
    EXPECT_EQ(calculator.state.x.resistance, 12);
    EXPECT_EQ(calculator.state.x.reactance, 3);

    // Inside a typed line, a dialog or a message the navigation keys are passed over.
    calculator.press({Key{'7'}, pageUp, Key{'+'}, home, Key{'1'}, Key::enter});
    EXPECT_EQ(calculator.state.x.resistance, 7);
    EXPECT_EQ(calculator.state.x.reactance, 1);
    calculator.press({Key{'F'}, pageUp, Key{'2'}, Key::enter});
    EXPECT_EQ(calculator.state.settings.frequency, 2);
    calculator.press({Key{'K'}, pageUp});
    EXPECT_EQ(calculator.lastShown()[screenRows - 1][1].code, 'I');  // "Invalid command <K>" still waits
    EXPECT_EQ(calculator.lastShown()[screenRows - 1][1].background, red);
}

TEST(ScrollBack, NavigationKeysThatMoveNothingArePassedOver) {
    Calculator calculator;  // nothing has left the tape yet
    const std::vector<ScreenGrid>& shown = calculator.terminal.shown;
    const ScreenGrid prompt = shown.back();
    calculator.press({pageUp, home, up, pageDown, end, Key{'k'}});
    ASSERT_EQ(shown.size(), 1u + 7u);  // a wait for each key, and the message that k brings
    for (std::size_t n = 1; n <= 6; ++n) EXPECT_EQ(shown[n], prompt) << "no view: the prompt as it stood, wait " << n;
    EXPECT_EQ(rowText(shown.back()[screenRows - 1]).substr(1, 15), "Invalid command");
}

// Right after the start nothing has left the tape: the blank rows that the start-up block pushed up
// are no part of it, so PgUp does nothing.
TEST(ScrollBack, NothingToLookBackAtAfterTheStart) {
    Calculator calculator;
    EXPECT_EQ(calculator.console.tapeHistory().size(), 0u);
    const std::size_t before = calculator.terminal.shown.size();
    calculator.press({pageUp, home});
    const std::vector<ScreenGrid>& shown = calculator.terminal.shown;
    ASSERT_GT(shown.size(), before);
    for (std::size_t n = before; n < shown.size(); ++n)  // the prompt, never a view
        EXPECT_EQ(rowText(shown[n][screenRows - 1]).substr(0, 2), "F=");
}

// The ring keeps every glyph and colour of a row, through its compact form.
TEST(TapeHistory, KeepsGlyphsAndColoursExactly) {
    ScreenRow mixed;
    for (std::size_t column = 0; column < mixed.size(); ++column)
        mixed[column] = Cell{static_cast<std::uint8_t>(column * 3), static_cast<std::uint8_t>(column % 16),
                             static_cast<std::uint8_t>(column / 20)};
    ScreenRow blankInColour;
    blankInColour.fill(Cell{' ', black, cyan});
    ScreenRow tape;
    for (std::size_t column = 19; column < 45; ++column) tape[column].code = static_cast<std::uint8_t>('A' + column % 26);
    tape[50] = Cell{'+', brightWhite, black};
    const ScreenRow rows[] = {mixed, blankInColour, tape, ScreenRow{}};
    TapeHistory history(3);
    for (const ScreenRow& row : rows) history.keep(row);  // the first gives way to the last
    ASSERT_EQ(history.size(), 3u);
    for (std::size_t n = 0; n < 3; ++n) EXPECT_EQ(history.row(n), rows[n + 1]) << n;
    TapeHistory all(4);
    for (const ScreenRow& row : rows) all.keep(row);
    EXPECT_EQ(all.row(0), mixed);
}

// The view is the 24 rows from the kept row it starts at, the newest kept rows and then the live tape,
// and row 25 its line, at every distance back.
TEST(ScrollBack, TheViewIsTwentyFourTapeRowsAndItsLine) {
    TapeHistory history(40);
    for (int n = 0; n < 40; ++n) {
        ScreenRow row{};
        row[0].code = static_cast<std::uint8_t>('A' + n % 26);
        row[1].code = static_cast<std::uint8_t>('0' + n / 26);
        history.keep(row);
    }
    ScreenGrid live{};
    for (int row = 0; row < screenRows; ++row) live[row][0].code = static_cast<std::uint8_t>('a' + row);
    for (std::size_t back = 1; back <= 40; ++back) {
        const ScreenGrid view = scrolledBackView(history, live, back);
        for (std::size_t row = 0; row < scrollingRows; ++row) {
            const std::size_t index = 40 - back + row;
            const ScreenRow& expected = index < 40 ? history.row(index) : live[index - 40];
            if (promptRow - 1 + back == row) continue;  // the prompt's row, its glyph taken away
            EXPECT_EQ(view[row], expected) << back << " back, row " << row + 1;
        }
        EXPECT_EQ(rowText(view[screenRows - 1]).substr(0, 10), "Tape rows ") << back;
    }
}

TEST(ScrollBack, TheLineOfRow25) {
    TapeHistory history(5000);
    for (int n = 0; n < 6000; ++n) history.keep(ScreenRow{});
    const ScreenGrid view = scrolledBackView(history, ScreenGrid{}, 5000);
    const ScreenRow& line = view[screenRows - 1];
    EXPECT_EQ(rowText(line), "Tape rows 1-24 of 5000  PgUp PgDn Up Down Home  End Esc: live tape");
    // One row back: the newest kept row, and the live tape below it.
    EXPECT_EQ(rowText(scrolledBackView(history, ScreenGrid{}, 1)[screenRows - 1]).substr(0, 29),
              "Tape rows 5000-5000 of 5000  ");
    // The pieces black on cyan, the gaps between them and the rest of the row black on black.
    EXPECT_EQ(line[0].background, cyan);
    EXPECT_EQ(line[0].foreground, black);
    EXPECT_EQ(line[21].background, cyan);
    EXPECT_EQ(line[22].background, black);
    EXPECT_EQ(line[24].background, cyan);
    EXPECT_EQ(line[79].background, black);
}

}  // namespace
