/*
 * Joins the operation label with the rest of the typed line, parses the whole and pushes the
 * result.
 */
#include "ui/entry_command.h"

#include <string>

#include "entry/entry_parser.h"
#include "ui/screen_view.h"

void parseEntry(Session& session) {
    Console& console = session.console;
    CalculatorState& state = session.state;

    console.writeText(state.operationLabel);
    const std::string typed = console.readLine(true);
    console.writeText(typed);
    const std::string line = state.operationLabel + typed;
    state.operationLabel.clear();

    const EntryReading reading = readEntryLine(line, state);
    // The reading's work value is stored for a refused line too; only the push is left out.
    state.work = reading.work;
    if (!reading.refusal.empty()) {
        showError(session, reading.refusal);
        return;
    }
    pushWork(state);
}
