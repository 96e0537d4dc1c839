// How fast the calculator answers keys: the whole key loop on the scripted terminal for a realistic mix
// of keys, and the drawing that dominates it.

#include <benchmark/benchmark.h>

#include <string>
#include <string_view>

#include "support/scripted_calculator.h"
#include "ui/fixed_format.h"
#include "ui/screen_view.h"

namespace {

// One round of a working session, back at the prompt at its end: the three settings, entries with prefix
// and unit letters in both forms, every command with its dialog answered or its result acknowledged, the
// help screen, Enter, a quit dialog declined and an invalid key. Entries and register commands, which
// draw a tape block each, make up most of it, as they do in use. Each round sets the same settings, so
// every round does the same work.
constexpr std::string_view sessionRound =
    "F100M\r" "Z50\r" "V.66\r"
    "50+j25\r" "75&-100\r" "+" "1k+10nH\r" "75+100pF\r" "&" "S" "P" "J" "E"
    "2.2k&j-470\r" "4.7u+1.5mH\r" "*2\r" "/4\r" "T100\r" "T.125\r" "M1"
    "12.5+j-3.3k\r" "330+j0\r" "&" "P" "j" "R1" "+" "s" "/1.5\r"
    "100&-j50\r" "68+22nF\r" "+" "1.2k&1uH\r" "&" "T25\r" "*10\r" "J"
    "?1\r" "Q\r" "W\r" "X\r" "L\r"
    "H " "\r" "\x1bn" "k\r";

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
    calculator.state.x = {50, 25, 1};
    calculator.state.y = {2200, -470, -1};
    calculator.state.operationLabel = "X * 2";
    for (auto _ : state) drawTapeBlock(calculator.session);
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
