#include "ui/memory_commands.h"

#include <string_view>

#include "core/memory_bank.h"
#include "entry/numeric_field.h"
#include "ui/screen_view.h"

namespace {

constexpr int noMemory = 0;

// The memory number of one key press, or noMemory for any key but 1 to 9.
int askMemoryNumber(Session& session, std::string_view prompt) {
    Console& console = session.console;
    startMessageLine(console);
    console.writeText(prompt);
    const double n = textToNumber(console.readKey());
    return isMemoryNumber(n) ? static_cast<int>(n) : noMemory;
}

void showEmptyMemory(Session& session) { showError(session, " Empty memory"); }

}  // namespace

void storeMemory(Session& session) {
    const int n = askMemoryNumber(session, "Store X in which memory? (press 1-9) : ");
    if (n != noMemory) storeXInMemory(session.state, n);
    drawStatusLine(session);
}

void recallMemory(Session& session) {
    CalculatorState& state = session.state;
    const int n = askMemoryNumber(session, "Recall which memory into X? (press 1-9) : ");
    if (n == noMemory) {
        drawStatusLine(session);
        state.redisplay = false;
        return;
    }
    if (!copyMemoryToWork(state, n)) {
        showEmptyMemory(session);
        return;
    }
    pushWork(state);
    drawStatusLine(session);
}

void viewMemory(Session& session) {
    int n = noMemory;
    while (n == noMemory) n = askMemoryNumber(session, "View which memory? (press 1-9) : ");
    if (!copyMemoryToWork(session.state, n)) {
        showEmptyMemory(session);
        return;
    }
    startMessageLine(session.console);
    printRegisterLine(session);
    waitForEnter(session);
}
