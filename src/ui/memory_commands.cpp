/*
 * Each command asks for a memory number on the message line and hands back a CommandResult that
 * says what to show. Recall and view both fetch the memory into the state's work register, which
 * recall then pushes.
 */
#include "ui/memory_commands.h"

#include <string_view>

#include "ui/questions.h"
#include "ui/screen_view.h"

namespace {

constexpr std::string_view emptyMemory = " Empty memory";

}  // namespace

CommandResult storeMemory(Session& session) {
    const int n = askMemoryNumber(session.console, "Store X in which memory? (press 1-9) : ");
    if (n != noMemory) storeXInMemory(session.state, n);
    drawStatusLine(session.console, session.state.settings);
    return nothingToShow();
}

CommandResult recallMemory(Session& session) {
    CalculatorState& state = session.state;
    const int n = askMemoryNumber(session.console, "Recall which memory into X? (press 1-9) : ");
    if (n == noMemory) {
        drawStatusLine(session.console, state.settings);
        return nothingToShow();
    }
    // Tested before pushWork, so that an empty memory is refused without pushing whatever the work
    // register holds.
    if (!copyMemoryToWork(state, n)) return refusal(emptyMemory);
    pushWork(state);
    drawStatusLine(session.console, state.settings);
    return changedRegisters();
}

CommandResult viewMemory(Session& session) {
    // Starting at noMemory makes the loop ask at least once; no key cancels here.
    int n = noMemory;
    while (n == noMemory) n = askMemoryNumber(session.console, "View which memory? (press 1-9) : ");
    if (!copyMemoryToWork(session.state, n)) return refusal(emptyMemory);
    return showing(MemoryReadout{n, session.state.work});
}
