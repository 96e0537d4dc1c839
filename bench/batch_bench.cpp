// How fast a batch run gets through its keys: a million keys of a working session in a file, read,
// decoded, run through the key loop and the final screen written, as `quelmar --batch FILE` does; and
// the same with the tape log, as `--tape` adds it.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>
#include <vector>

#include "session_round.h"
#include "ui/batch_mode.h"
#include "ui/tape_log.h"

namespace {

constexpr std::size_t batchKeys = 1'000'000;

// The rounds of a working session, cut at a million keys, in an unnamed file that is gone at exit.
std::FILE* keyFile() {
    std::string keys;
    while (keys.size() < batchKeys) keys += sessionRound;
    keys.resize(batchKeys);
    std::FILE* file = std::tmpfile();
    if (file == nullptr || std::fwrite(keys.data(), 1, keys.size(), file) != keys.size() || std::fflush(file) != 0)
        return nullptr;
    return file;
}

// With the argument 1 the run also writes its tape log (--tape) to /dev/null.
void batchMillionKeys(benchmark::State& state) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::FILE* keys = keyFile();
    std::FILE* screens = std::fopen("/dev/null", "w");
    const int tapeFile = openTapeFile("/dev/null");
    if (keys == nullptr || screens == nullptr || tapeFile < 0) {
        state.SkipWithError("no file for the keys, the screen or the tape");
        return;
    }
    TapeLog tape(tapeFile, GlyphEncoding::utf8, 0);
    bool tapeFailed = false;
    for (auto _ : state) {
        lseek(fileno(keys), 0, SEEK_SET);
        std::vector<OutcomeObserver> observers;
        if (state.range(0) == 1) observers.push_back(batchTapeObserver(tape, "/dev/null", tapeFailed));
        const BatchEnd end = runBatchSession(fileno(keys), screens, GlyphEncoding::utf8, false, std::move(observers));
        if (end.quit || end.readError != 0 || tapeFailed) state.SkipWithError("the batch run did not read all its keys");
    }
    std::fclose(screens);
    std::fclose(keys);
    std::setlocale(LC_CTYPE, "C");
    state.SetItemsProcessed(static_cast<long>(state.iterations() * batchKeys));
    state.SetLabel("items = keys");
}
BENCHMARK(batchMillionKeys)->Arg(0)->Arg(1)->ArgName("tape")->Unit(benchmark::kMillisecond);

}  // namespace
