#include "ui/main_loop.h"

#include <string>
#include <utility>

#include "console/glyphs.h"
#include "entry/typed_input.h"
#include "ui/command_table.h"
#include "ui/help_screen.h"
#include "ui/register_commands.h"
#include "ui/screen_view.h"
#include "ui/tape_scrollback.h"

namespace {

// Columns 20 to 80: the glyph, the echoed key and what was typed, which may reach the end of the row.
constexpr int promptAreaWidth = 61;

const std::string quitQuestion = " Quit?  Press Y to confirm." + std::string(30, ' ') + " To resume... ";

// Asks for confirmation on the message line; true when the user pressed Y.
bool quitDialog(Session& session) {
    session.waiting = Waiting::quitAnswer;
    const Key answer = showError(session.console, session.state.settings, quitQuestion);
    if (upperChar(answer.character()) != 'Y') return false;
    report(session, SessionEnd{true});
    return true;
}

void blankPromptArea(Console& console) {
    console.moveTo(promptRow, promptColumn);
    console.writeText(std::string(promptAreaWidth, ' '));
}

// The tape block of X and Y as they stand, after the tape's clamping of tiny values.
void reportTapeBlock(Session& session, std::string label) {
    CalculatorState& state = session.state;
    clampTinyValues(state);
    report(session, TapeBlock{std::move(label), state.y, state.x});
}

// What an entry or a command did, on the screen: what it shows, in order, then a tape block labelled with
// the result's label or else the key's, or the prompt area blanked when X and Y stayed as they were.
void follow(Session& session, const CommandResult& result, const std::string& keyLabel) {
    for (const Outcome& outcome : result.shown) report(session, outcome);
    if (result.registersChanged)
        reportTapeBlock(session, result.label.empty() ? keyLabel : result.label);
    else
        blankPromptArea(session.console);
}

// A key that is no digit, point, Enter or Esc: the command of its upper case, or the error that it has
// none.
void runCommand(Session& session, char key) {
    const std::string label(1, key);
    const CommandRow* row = findCommand(key);
    if (!row) {
        follow(session, refusal("Invalid command <" + label + ">"), label);
        return;
    }
    if (row->echoesKey) session.console.writeText(label);
    // A command reads keys only in its dialog, its help screen or the waits of what it shows.
    session.waiting = Waiting::dialogAnswer;
    session.runningCommand = row->key;
    follow(session, row->command(session), label);
}

}  // namespace

void startUp(Session& session, Opening opening) {
    // Leaving the help screen leaves row 25 blank and white on black, as a new console is.
    if (opening == Opening::helpScreen) {
        session.waiting = Waiting::keyAfterHelp;
        showHelpScreen(session.console);
    }
    session.console.clearScreen();
    drawStatusLine(session.console, session.state.settings);
    reportTapeBlock(session, "");
}

PassResult runKeyLoopPass(Session& session) {
    Console& console = session.console;
    for (const Message& failure : std::exchange(session.observerFailures, {})) report(session, failure);
    console.moveTo(promptRow, promptColumn);
    console.writeText(glyph::prompt);
    session.waiting = Waiting::commandKey;
    session.runningCommand = 0;
    const std::optional<Key> typed = readCommandKey(console);
    if (!typed) return PassResult::carryOn;  // back from a look at the tape, with nothing else to do
    const Key key = *typed;
    if (key == Key::escape) {
        if (quitDialog(session)) return PassResult::quit;
        blankPromptArea(console);
    } else if (key == Key::enter) {
        blankPromptArea(console);
    } else if (isDigitOrPoint(key.character())) {
        session.waiting = Waiting::restOfEntry;
        follow(session, parseEntry(session, key), "");
    } else {
        runCommand(session, upperChar(key.character()));
    }
    return PassResult::carryOn;
}

bool runCalculator(Console& console, Opening opening, std::vector<OutcomeObserver> observers) {
    CalculatorState state;
    Session session{console, state, std::move(observers)};
    try {
        startUp(session, opening);
        while (runKeyLoopPass(session) == PassResult::carryOn) {
        }
        return true;
    } catch (const SessionEnded&) {
        report(session, SessionEnd{false, session.waiting, session.runningCommand});
        return false;
    }
}
