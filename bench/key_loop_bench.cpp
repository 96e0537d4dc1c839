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
