/*
 * Copies whole registers between X, work and the memories, memory n living at index n - 1.
 */
#include "core/memory_bank.h"

bool isMemoryNumber(double n) { return n >= 1 && n <= memoryCount; }

void storeXInMemory(CalculatorState& state, int n) { state.memories.at(n - 1) = state.x; }

bool copyMemoryToWork(CalculatorState& state, int n) {
    state.work = state.memories.at(n - 1);
    return !isEmpty(state.work);
}
