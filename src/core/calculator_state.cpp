/*
 * Moves whole registers between X, Y, the work register and the memories, and zeroes negligible
 * values in X and Y in place.
 */
#include "core/calculator_state.h"

#include <cmath>
#include <utility>

#include "core/constants.h"

namespace {

void clampTinyValues(ImpedanceRegister& r, bool keepNegativeResistance = false) {
    // The signed test also catches negative resistances: -5 becomes 0. With the flag, -5 stays and
    // -1e-7 becomes 0.
    if (keepNegativeResistance ? std::fabs(r.resistance) < negligibleMagnitude : r.resistance < negligibleMagnitude)
        r.resistance = 0;
    if (std::fabs(r.reactance) < negligibleMagnitude) r.reactance = 0;
}

}  // namespace

void pushWork(CalculatorState& state) {
    state.y = state.x;
    state.x = state.work;
}

void exchangeXY(CalculatorState& state) { std::swap(state.x, state.y); }

void clampTinyValues(CalculatorState& state) {
    clampTinyValues(state.y);
    clampTinyValues(state.x);
}

void clampTinyStartingValues(CalculatorState& state) {
    clampTinyValues(state.y);
    clampTinyValues(state.x, true);
}

bool isMemoryNumber(int n) { return n >= 1 && n <= memoryCount; }

// at() throws for n outside 1 to 9, noMemory included.
void storeXInMemory(CalculatorState& state, int n) { state.memories.at(n - 1) = state.x; }

bool copyMemoryToWork(CalculatorState& state, int n) {
    // An empty memory still overwrites the work register.
    state.work = state.memories.at(n - 1);
    return !isEmpty(state.work);
}
