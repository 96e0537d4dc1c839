#pragma once

#include "core/calculator_state.h"

// The nine memories, addressed by the memory number 1 to 9.

// True for the memory numbers 1 to 9.
bool isMemoryNumber(double n);

// Memory n takes a copy of the X register, all three fields; later changes of X leave it alone.
void storeXInMemory(CalculatorState& state, int n);

// The work register takes a copy of memory n; false when that memory is empty (form code 0).
bool copyMemoryToWork(CalculatorState& state, int n);
