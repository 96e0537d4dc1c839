#include "ui/main_loop.h"

#include <string>

#include "console/glyphs.h"
#include "entry/key_tests.h"
#include "entry/numeric_field.h"
#include "ui/command_table.h"
#include "ui/entry_command.h"
#include "ui/help_screen.h"
#include "ui/screen_view.h"

namespace {

constexpr char enterKey[] = "\r";
constexpr char escapeKey[] = "\x1b";
constexpr int promptColumn = 20;
// Columns 20 to 80: the glyph, the echoed key and what was typed, which may reach the end of the row.
constexpr int promptAreaWidth = 61;

// Asks for confirmation on the message line; true when the user pressed Y.
bool quitDialog(Session& session) {
    showError(session, " Quit?  Press Y to confirm." + std::string(30, ' ') + " To resume... ");
    if (upperChar(session.state.answerKey) != "Y") return false;
    session.console.setColor(white, black);
    session.console.clearScreen();
    return true;
}

void blankPromptArea(Session& session) {
    session.console.moveTo(session.state.promptRow, promptColumn);
    session.console.writeText(std::string(promptAreaWidth, ' '));
}

void reportInvalidCommand(Session& session) {
    showError(session, "Invalid command <" + session.state.operationLabel + ">");
}

// Runs the key's command; returns true when it belongs to the register group, whose result may get a
// tape block.
bool dispatchCommand(Session& session) {
    CalculatorState& state = session.state;
    const CommandRow* row = findCommand(state.operationLabel[0]);  // the upper-cased key, never empty here
    if (!row) {
        reportInvalidCommand(session);
        return false;
    }
    if (row->echoesKey) session.console.writeText(state.operationLabel);
    const bool registerGroup = row->group == CommandGroup::registers;
    if (registerGroup) state.redisplay = true;
    row->command(session);
    return registerGroup;
}

}  // namespace

void initialiseState(CalculatorState& state) {
    fillPrefixMultiplierTable(state.prefixMultipliers);
    resetCalculator(state);
}

void startUp(Session& session, Opening opening) {
    // Leaving the help screen leaves row 25 blank and white on black, as a new console is.
    if (opening == Opening::helpScreen) showHelpScreen(session);
    session.console.clearScreen();
    drawStatusLine(session);
    session.state.promptRow = firstPromptRow;
    drawTapeBlock(session);
}

PassOutcome runKeyLoopPass(Session& session) {
    Console& console = session.console;
    CalculatorState& state = session.state;
    console.moveTo(state.promptRow, promptColumn);
    console.writeText(glyph::prompt);
    state.promptRow = console.cursorRow();
    state.redisplay = false;

    const std::string key = console.readKey();
    state.operationLabel = key;
    bool mayDrawTape = false;
    if (key == escapeKey) {
        if (quitDialog(session)) return PassOutcome::quit;
    } else if (isDigitOrPoint(key)) {
        state.redisplay = true;
        parseEntry(session);
        mayDrawTape = true;
    } else if (key != enterKey) {
        state.operationLabel = upperChar(key);
        mayDrawTape = dispatchCommand(session);
    }

    if (mayDrawTape && state.redisplay)
        drawTapeBlock(session);
    else
        blankPromptArea(session);
    return PassOutcome::carryOn;
}

bool runCalculator(Console& console, Opening opening) {
    CalculatorState state;
    initialiseState(state);
    Session session{console, state};
    try {
        startUp(session, opening);
        while (runKeyLoopPass(session) == PassOutcome::carryOn) {
        }
        return true;
    } catch (const SessionEnded&) {
        return false;
    }
}
