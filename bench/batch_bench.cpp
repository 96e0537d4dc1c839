// How fast a batch run gets through its keys: a million keys of a working session in a file, read,
// decoded, run through the key loop and the final screen written, as `quelmar --batch FILE` does.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "session_round.h"
#include "ui/batch_mode.h"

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

void batchMillionKeys(benchmark::State& state) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    std::FILE* keys = keyFile();
    std::FILE* screens = std::fopen("/dev/null", "w");
    if (keys == nullptr || screens == nullptr) {
        state.SkipWithError("no file for the keys or the screen");
        return;
    }
    for (auto _ : state) {
        lseek(fileno(keys), 0, SEEK_SET);
        BatchTerminal terminal(fileno(keys));
        const BatchEnd end = runBatchSession(terminal, screens, GlyphEncoding::utf8, BatchOutput::finalScreen);
        if (end.quit || end.readError != 0) state.SkipWithError("the batch run did not read all its keys");
    }
    std::fclose(screens);
    std::fclose(keys);
    std::setlocale(LC_CTYPE, "C");
    state.SetItemsProcessed(static_cast<long>(state.iterations() * batchKeys));
    state.SetLabel("items = keys");
}
BENCHMARK(batchMillionKeys)->Unit(benchmark::kMillisecond);

}  // namespace
