#include "core/calculator_state.h"

#include <cmath>
#include <utility>

void resetCalculator(CalculatorState& state) {
    state.pi = 4 * std::atan(1.0);
    state.settings = Settings{};
}

void pushWork(CalculatorState& state) {
    state.y = state.x;
    state.x = state.work;
}

void exchangeXY(CalculatorState& state) { std::swap(state.x, state.y); }
