// What --match costs across a band: a measured load of 10 000 points run with the keys of W, as
// `quelmar --batch --load FILE --json` runs it, and the same with --match 14.175M --parts E12 --q-l 150,
// which chooses N's network, rounds it and puts it in front of every load.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <unistd.h>

#include <clocale>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <string>

#include "batch/batch_mode.h"

namespace {

constexpr std::size_t bandPoints = 10'000;

// A file of the given text in /tmp; its path, empty where it cannot be written.
std::string temporaryFile(const std::string& text) {
    char path[] = "/tmp/quelmar-network-XXXXXX";
    const int file = mkstemp(path);
    if (file < 0) return {};
    const bool written = write(file, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    close(file);
    if (!written) unlink(path);
    return written ? path : std::string();
}

// A dipole-like load across 14 to 14.35 MHz: a resistance rising with frequency in series with a
// resonance at 14.175 MHz, as impedances in ohms.
std::string loadFile() {
    std::string text = "# Hz Z RI R 1\n";
    char line[128];
    for (std::size_t i = 0; i < bandPoints; ++i) {
        const double f = 14e6 + 0.35e6 * double(i) / (bandPoints - 1);
        const double w = 2 * std::numbers::pi * f;
        const double l = 5e-6;
        const double c = 1 / (std::pow(2 * std::numbers::pi * 14.175e6, 2) * l);
        std::snprintf(line, sizeof line, "%.3f %.12g %.12g\n", f, 24 + (f - 14.175e6) * 2e-6, w * l - 1 / (w * c));
        text += line;
    }
    return text;
}

// Runs the band with standard output and standard error on /dev/null.
void runBand(benchmark::State& state, bool match) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    const std::string keys = temporaryFile("W\r");
    const std::string loads = temporaryFile(loadFile());
    if (keys.empty() || loads.empty()) {
        state.SkipWithError("no files for the keys and the loads");
        return;
    }
    BatchOptions options;
    options.file = keys;
    options.json = true;
    options.loadFile = loads;
    if (match) {
        options.match = MatchRequest{14.175e6, 1};
        options.parts = PartsChoice{ESeries::e12, {150, {}}};
    }
    std::fflush(stdout);
    std::fflush(stderr);
    const int savedOutput = dup(STDOUT_FILENO);
    const int savedError = dup(STDERR_FILENO);
    const int nowhere = open("/dev/null", O_WRONLY);
    int status = 0;
    for (auto _ : state) {
        dup2(nowhere, STDOUT_FILENO);
        dup2(nowhere, STDERR_FILENO);
        status |= runBatch(options);
        std::fflush(stdout);
        std::fflush(stderr);
        dup2(savedOutput, STDOUT_FILENO);
        dup2(savedError, STDERR_FILENO);
    }
    close(nowhere);
    close(savedOutput);
    close(savedError);
    unlink(keys.c_str());
    unlink(loads.c_str());
    if (status != 0) state.SkipWithError("the band did not run as planned");
    state.SetItemsProcessed(state.iterations() * static_cast<long>(bandPoints));
    state.SetLabel("items = points");
}

void loadTenThousandPoints(benchmark::State& state) { runBand(state, false); }
void matchTenThousandPoints(benchmark::State& state) { runBand(state, true); }

BENCHMARK(loadTenThousandPoints)->Unit(benchmark::kMillisecond);
BENCHMARK(matchTenThousandPoints)->Unit(benchmark::kMillisecond);

}  // namespace
