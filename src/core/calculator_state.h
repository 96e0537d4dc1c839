#pragma once

#include <array>

#include "core/impedance_register.h"
#include "core/parts_choice.h"
#include "core/settings.h"

constexpr int memoryCount = 9;

// Everything the calculator knows, in one record owned by the main loop for the whole run. It starts as a
// new run does: every register and memory empty, the settings at their defaults.
struct CalculatorState {
    ImpedanceRegister x;     // operand of every single-register command and place of every result
    ImpedanceRegister y;     // second operand of + and &; takes the old X on every push
    ImpedanceRegister work;  // staging register: a typed entry is built in it, a recalled or viewed memory copied
    std::array<ImpedanceRegister, memoryCount> memories{};  // memory 1 to 9 at index 0 to 8
    Settings settings;
    PartsChoice parts;  // the parts N builds its networks of, fixed for the run
};

// Y takes X, X takes the work register; the old Y is lost and the work register keeps its value.
void pushWork(CalculatorState& state);

// Swaps X and Y, forms included: the E command and a step of + and &.
void exchangeXY(CalculatorState& state);

// Tiny values in X and Y are noise from the conversions: before the registers go on the tape, a resistance
// or reactance of negligible magnitude becomes 0 in the registers themselves, and so does a negative
// resistance, which no passive load has. The forms stay.
void clampTinyValues(CalculatorState& state);

// The same at the start of a session, where X may be a measured load: a negative resistance that is
// not negligible stays, for the read-outs to refuse, as they refuse a load they cannot use.
void clampTinyStartingValues(CalculatorState& state);

// True for the memory numbers 1 to 9.
bool isMemoryNumber(int n);

// No memory: what a key that names none of 1 to 9 gives as a memory number.
constexpr int noMemory = 0;

// Memory n takes a copy of the X register, all three fields; later changes of X leave it alone.
void storeXInMemory(CalculatorState& state, int n);

// The work register takes a copy of memory n; false when that memory is empty.
bool copyMemoryToWork(CalculatorState& state, int n);
