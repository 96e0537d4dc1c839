// How fast the calculator answers keys: the whole key loop on the scripted terminal for a realistic mix
// of keys, and the drawing that dominates it.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "session_round.h"
#include "support/scripted_calculator.h"
#include "ui/fixed_format.h"
#include "ui/screen_view.h"

namespace {

// Bells of one round when everything goes as planned: the quit dialog and the invalid key.
constexpr int bellsPerRound = 2;

void keyLoopMix(benchmark::State& state) {
    ScriptedCalculator calculator;
    calculator.start();
    int rounds = 0;
    for (auto _ : state) {
        calculator.type(sessionRound);
        ++rounds;
    }
    if (calculator.terminal.bells() != bellsPerRound * rounds || calculator.terminal.presentedCursorRow() != 23 ||
        calculator.terminal.presentedCursorColumn() != 21 || calculator.quit)
        state.SkipWithError("the key mix did not run as planned");
    state.SetItemsProcessed(static_cast<long>(rounds * sessionRound.size()));
    state.SetLabel("items = keys");
}
BENCHMARK(keyLoopMix);

// One tape block for a typical X and Y: two register lines, four engineering displays, three scrolls.
void tapeBlock(benchmark::State& state) {
    ScriptedCalculator calculator;
    calculator.start();
    const TapeBlock block{"X * 2", {2200, -470, Form::parallel}, {50, 25, Form::series}};
    for (auto _ : state) drawTapeBlock(calculator.console, block);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(tapeBlock);

// One engineering display, the number layout every register line and status line is made of.
void engineeringDisplay(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        benchmark::DoNotOptimize(engineeringText(value));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(engineeringDisplay);

}  // namespace
