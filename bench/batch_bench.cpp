// How fast a batch run gets through its keys: a million keys of a working session in a file, read,
// decoded, run through the key loop and the final screen written, as `quelmar --batch FILE` does; and
// the same with the tape log, as `--tape` adds it; and what --json costs beside the plain run, on a
// thousand and a million parallel combinations; and a sweep of 10 000 points.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "session_round.h"
#include "sweep_run.h"
#include "batch/batch_mode.h"
#include "record/tape_log.h"

namespace {

constexpr std::size_t batchKeys = 1'000'000;

// The keys in an unnamed file that is gone at exit.
std::FILE* keyFile(const std::string& keys) {
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(keys.data(), 1, keys.size(), file) != keys.size() || std::fflush(file) != 0)
        return nullptr;
    return file;
}

// With the argument 1 the run also writes its tape log (--tape) to /dev/null.
void batchMillionKeys(benchmark::State& state) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    // The rounds of a working session, cut at a million keys.
    std::string session;
    while (session.size() < batchKeys) session += sessionRound;
    session.resize(batchKeys);
    std::FILE* keys = keyFile(session);
    std::FILE* screens = std::fopen("/dev/null", "w");
    const int tapeFile = openTapeFile("/dev/null");
    if (keys == nullptr || screens == nullptr || tapeFile < 0) {
        state.SkipWithError("no file for the keys, the screen or the tape");
        return;
    }
    TapeLog tape(tapeFile, GlyphEncoding::utf8, 0);
    for (auto _ : state) {
        lseek(fileno(keys), 0, SEEK_SET);
        BatchTerminal terminal(fileno(keys));
        const BatchTape withTape{state.range(0) == 1 ? &tape : nullptr, "/dev/null"};
        const BatchEnd end = runBatchSession(terminal, screens, GlyphEncoding::utf8, BatchOutput::finalScreen, withTape);
        if (end.quit || end.readError != 0 || tape.stopped()) state.SkipWithError("the batch run did not read all its keys");
    }
    std::fclose(screens);
    std::fclose(keys);
    std::setlocale(LC_CTYPE, "C");
    state.SetItemsProcessed(static_cast<long>(state.iterations() * batchKeys));
    state.SetLabel("items = keys");
}
BENCHMARK(batchMillionKeys)->Arg(0)->Arg(1)->ArgName("tape")->Unit(benchmark::kMillisecond);

// Two entries and their parallel combination, each a tape block: three JSON objects.
constexpr std::string_view parallelCombination = "50+j25\r75&-100\r&";

// `combinations` parallel combinations from a file, with the final screen or with a JSON line for every
// tape block, each flushed, into /dev/null.
void batchParallelCombinations(benchmark::State& state, BatchOutput kind) {
    const auto combinations = static_cast<std::size_t>(state.range(0));
    std::string typed;
    typed.reserve(combinations * parallelCombination.size());
    for (std::size_t i = 0; i < combinations; ++i) typed += parallelCombination;
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::FILE* keys = keyFile(typed);
    std::FILE* output = std::fopen("/dev/null", "w");
    if (keys == nullptr || output == nullptr) {
        state.SkipWithError("no file for the keys or the output");
        return;
    }
    for (auto _ : state) {
        lseek(fileno(keys), 0, SEEK_SET);
        BatchTerminal terminal(fileno(keys));
        const BatchEnd end = runBatchSession(terminal, output, GlyphEncoding::utf8, kind);
        if (end.quit || end.readError != 0 || end.trouble) state.SkipWithError("the run did not go as planned");
    }
    std::fclose(output);
    std::fclose(keys);
    std::setlocale(LC_CTYPE, "C");
    state.SetItemsProcessed(static_cast<long>(state.iterations() * combinations));
    state.SetLabel("items = combinations");
}
BENCHMARK_CAPTURE(batchParallelCombinations, plain, BatchOutput::finalScreen)
    ->Arg(1000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(batchParallelCombinations, json, BatchOutput::json)
    ->Arg(1000)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// A sweep of 10 000 points of a ten-key script with --json, as `quelmar --batch --sweep
// 14M:14.35M:10000 --json FILE` runs it in one process: every point a fresh session, its lines written
// (to /dev/null, in place of standard output).
void sweepTenThousandPoints(benchmark::State& state) {
    BatchOptions options;
    options.json = true;
    options.sweep = SweepRange{14e6, 14.35e6, 10'000, false};
    benchmarkSweep(state, options, "20+j-35\rW\r");  // ten keys: an entry and a read-out
}
BENCHMARK(sweepTenThousandPoints)->Unit(benchmark::kMillisecond);

}  // namespace
