// How fast the calculator answers keys: the whole key loop on the scripted terminal for a realistic mix
// of keys, the drawing that dominates it, and the screen of a look back at the tape.

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <string>
#include <string_view>

#include "session_round.h"
#include "support/scripted_calculator.h"
#include "text/fixed_format.h"
#include "view/screen_view.h"
#include "view/tape_scrollback.h"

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

// One read-out of X = 20 - j35 at 14.2 MHz through the key loop, from its key to the prompt again: the
// key and as many Enters as the read-out has lines (W one, N four, G and A one each).
void readout(benchmark::State& state, std::string_view keys) {
    ScriptedCalculator calculator;
    calculator.start("F14.2M\r20+j-35\r");
    for (auto _ : state) calculator.type(keys);
    if (calculator.terminal.bells() != 0 || calculator.session.waiting() != Waiting::commandKey)
        state.SkipWithError("the read-out did not end at the prompt");
    state.SetItemsProcessed(state.iterations());
    state.SetLabel("items = read-outs");
}
BENCHMARK_CAPTURE(readout, W, "W\r");
BENCHMARK_CAPTURE(readout, N, "N\r\r\r\r");
BENCHMARK_CAPTURE(readout, G, "G\r");
BENCHMARK_CAPTURE(readout, A, "A\r");

// One tape block for a typical X and Y: two register lines, four engineering displays, three scrolls.
void tapeBlock(benchmark::State& state) {
    ScriptedCalculator calculator;
    calculator.start();
    const TapeBlock block{"X * 2", {2200, -470, Form::parallel}, {50, 25, Form::series}};
    for (auto _ : state) drawTapeBlock(calculator.console, block);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(tapeBlock);

// The screen of a look back at the tape, a page up from the live tape with the scroll-back full: what
// each PgUp builds before the terminal shows it.
void scrolledBackPage(benchmark::State& state) {
    ScriptedCalculator calculator;
    calculator.start();
    while (calculator.console.tapeHistory().size() < Console::keptTapeRows) calculator.type("50+j25\r");
    for (auto _ : state) {
        benchmark::DoNotOptimize(scrolledBackView(calculator.console.tapeHistory(), calculator.console.grid(), 24));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(scrolledBackPage);

// One engineering display, the number layout every register line and status line is made of: a new
// value each time, as the texts of values shown lately are kept.
void engineeringDisplay(benchmark::State& state) {
    double value = 1234.5678;
    for (auto _ : state) {
        value = std::nextafter(value, 2000.0);
        benchmark::DoNotOptimize(engineeringText(value));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(engineeringDisplay);

std::size_t heapInUse() { return mallinfo2().uordblks; }

// The heap a session takes at the start, and what it takes more once the scroll-back holds all the rows
// it keeps (of a session of entries and combinations): the ring grows as rows arrive, in compact rows.
void scrollBackMemory(benchmark::State& state) {
    for (auto _ : state) {
        const std::size_t before = heapInUse();
        ScriptedCalculator calculator;
        calculator.start();
        const std::size_t started = heapInUse();
        while (calculator.console.tapeHistory().size() < Console::keptTapeRows) calculator.type("50+j25\r75&-100\r+");
        const std::size_t full = heapInUse();
        state.counters["startKiB"] = static_cast<double>(started - before) / 1024;
        state.counters["fullRingKiB"] = static_cast<double>(full - started) / 1024;
    }
}
BENCHMARK(scrollBackMemory)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
