// What the pictures of a band cost: a sweep of 10 000 points with the VSWR chart alone (--plot), against
// the same with the Smith chart, the VSWR chart and the SVG file of both (--plot smith,vswr --svg FILE).
// Each point's last screen is written too, as a batch run without --json writes it, to /dev/null.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>

#include "sweep_run.h"

namespace {

void sweepWithPictures(benchmark::State& state, const PictureOptions& pictures) {
    BatchOptions options;
    options.sweep = SweepRange{14e6, 14.35e6, 10'000, false};
    options.pictures = pictures;
    benchmarkSweep(state, options, "20+j-35\rW\r");
    if (pictures.svgFile) unlink(pictures.svgFile->c_str());
}

void sweepWithVswrChart(benchmark::State& state) { sweepWithPictures(state, {{{ChartKind::vswr, {}}}, {}, {}}); }
BENCHMARK(sweepWithVswrChart)->Unit(benchmark::kMillisecond);

void sweepWithSmithAndVswrChartsAndSvg(benchmark::State& state) {
    const std::string svg = "/tmp/quelmar-pictures-" + std::to_string(getpid()) + ".svg";
    sweepWithPictures(state, {{{ChartKind::smith, {}}, {ChartKind::vswr, {}}}, svg, {}});
}
BENCHMARK(sweepWithSmithAndVswrChartsAndSvg)->Unit(benchmark::kMillisecond);

}  // namespace
