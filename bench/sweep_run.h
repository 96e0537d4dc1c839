#pragma once

// A sweep run as `quelmar --batch --sweep ...` runs it in one process, its output sent to /dev/null in
// place of standard output, for the benchmarks of a band.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <string>

#include "batch/batch_mode.h"

// Runs `options` on `keys` (written to a file of their own, which takes options.file) once an iteration;
// counts the sweep's points as the items.
inline void benchmarkSweep(benchmark::State& state, BatchOptions options, const std::string& keys) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    char path[] = "/tmp/quelmar-sweep-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0 || write(file, keys.data(), keys.size()) != static_cast<ssize_t>(keys.size())) {
        state.SkipWithError("no file for the keys");
        return;
    }
    close(file);
    options.file = path;
    std::fflush(stdout);
    const int savedOutput = dup(STDOUT_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    int status = 0;
    for (auto _ : state) {
        dup2(nowhere, STDOUT_FILENO);
        status |= runBatch(options);
        std::fflush(stdout);
        dup2(savedOutput, STDOUT_FILENO);
    }
    close(nowhere);
    close(savedOutput);
    unlink(path);
    if (status != 0) state.SkipWithError("the sweep did not run as planned");
    state.SetItemsProcessed(state.iterations() * static_cast<benchmark::IterationCount>(options.sweep->points));
    state.SetLabel("items = points");
}
