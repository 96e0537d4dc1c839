/*
 * Pairs each memory question with the reply that acts on the number given. Recall and view both
 * fetch through state.work, and a memory that yields nothing is refused there.
 */
#include "commands/memory_commands.h"

#include <string_view>

namespace {

constexpr std::string_view emptyMemory = " Empty memory";

Question memoryQuestion(std::string prompt) { return {"", std::move(prompt)}; }

}  // namespace

Question storeQuestion(const Settings&) { return memoryQuestion("Store X in which memory? (press 1-9) : "); }

Reply storeMemory(CalculatorState& state, int n) {
    if (n != noMemory) storeXInMemory(state, n);
    return nothingToShow();
}

Question recallQuestion(const Settings&) { return memoryQuestion("Recall which memory into X? (press 1-9) : "); }

Reply recallMemory(CalculatorState& state, int n) {
    if (n == noMemory) return nothingToShow();
    // The copy fills state.work, which pushWork then takes, so a refusal here comes before the
    // register stack moves.
    if (!copyMemoryToWork(state, n)) return refusal(emptyMemory);
    pushWork(state);
    return changedRegisters();
}

Question viewQuestion(const Settings&) { return memoryQuestion("View which memory? (press 1-9) : "); }

Reply viewMemory(CalculatorState& state, int n) {
    // Unlike storing and recalling, viewing doesn't end on noMemory.
    if (n == noMemory) return AskAgain{false};
    if (!copyMemoryToWork(state, n)) return refusal(emptyMemory);
    return showing(MemoryReadout{n, state.work});
}
