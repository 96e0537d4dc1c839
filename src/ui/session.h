#pragma once

#include <functional>
#include <string>
#include <vector>

#include "console/console.h"
#include "core/calculator_state.h"
#include "ui/outcome.h"

// Receives each outcome of a session, in the order the screen shows them, before the screen shows it.
// It may record or write the outcome; it must not draw, read keys or change the calculator. One that can
// no longer do its work throws ObserverFailed.
using OutcomeObserver = std::function<void(const Outcome& outcome)>;

// Thrown by an observer that can no longer go on (a log whose file takes no more): the session drops it
// and shows the message at the next command prompt, where the message line is free. The session itself
// goes on.
struct ObserverFailed {
    Message message;
};

// What every command works on: the calculator's state, the console it draws on, and whoever observes the
// session besides the screen.
struct Session {
    Session(Console& sessionConsole, CalculatorState& sessionState, std::vector<OutcomeObserver> sessionObservers = {})
        : console(sessionConsole), state(sessionState), observers(std::move(sessionObservers)) {}

    Console& console;
    CalculatorState& state;
    std::vector<OutcomeObserver> observers;  // none unless the run asks for a record of its outcomes
    std::vector<Message> observerFailures;   // of observers dropped since the last command prompt
    // Where the session reads its next key, kept by the key loop, the help screen and report, so that
    // the end of the keys can say where it found the session.
    Waiting waiting = Waiting::commandKey;
    char runningCommand = 0;  // the key of the command that runs, 0 at the prompt and in an entry
};

// The one way an outcome reaches the user: it goes to every observer, then onto the screen, which may
// wait for a key there.
void report(Session& session, const Outcome& outcome);

// What a command hands back to the key loop: what it has to show, and whether a tape block follows.
struct CommandResult {
    std::vector<Outcome> shown;     // messages and read-outs, shown in this order
    bool registersChanged = false;  // X or Y changed: the loop follows with a tape block
    std::string label;              // the tape block's label where it says more than the key: "X * 2"
};

// The results a command most often gives.
inline CommandResult nothingToShow() { return {}; }
inline CommandResult changedRegisters(std::string label = {}) { return {{}, true, std::move(label)}; }
inline CommandResult showing(Outcome outcome) { return {{std::move(outcome)}, false, {}}; }
inline CommandResult refusal(std::string_view text) {
    return showing(Message{Message::Kind::error, std::string(text)});
}

// A command of the key table.
using Command = CommandResult (*)(Session&);
