/*
 * Turns the load in X at one frequency into the quantities the charts and the CSV show, and wraps
 * lists of such points as named, marked traces. The quantities are optional, so a point may have
 * some and lack the rest; its frequency is there in every case.
 */
#include "view/chart_trace.h"

#include <cmath>
#include <numbers>

#include "core/derived_quantities.h"
#include "core/form_conversion.h"
#include "core/matching.h"

namespace {

std::optional<std::complex<double>> reflectionOf(double resistance, double reactance, double z0) {
    const std::complex<long double> z(resistance, reactance);
    // 100 ohms against 50 gives 50 / 150 = 0.333. A load of -z0 makes the denominator zero; the
    // result is then not finite and counts as none.
    const std::complex<long double> gamma = (z - static_cast<long double>(z0)) / (z + static_cast<long double>(z0));
    const std::complex<double> stored(static_cast<double>(gamma.real()), static_cast<double>(gamma.imag()));
    if (!std::isfinite(stored.real()) || !std::isfinite(stored.imag())) return std::nullopt;
    return stored;
}

}  // namespace

ChartPoint chartPointOf(double frequency, const ImpedanceRegister& x, double z0) {
    ChartPoint point{frequency, {}, {}, {}, {}, {}, {}, {}};
    // An empty X holds no impedance, though W and G read it as 0 + j0: the charts leave it out.
    const auto load = isEmpty(x) ? std::nullopt : inSeriesForm(x);
    // The point keeps its frequency, so the chart can still show a "?" there.
    if (!load) return point;
    point.resistance = load->resistance;
    point.reactance = load->reactance;
    if (const auto match = matchAgainst(load->resistance, load->reactance, z0)) {
        point.vswr = match->vswr.computed;
        // A VSWR without a return loss stands for a perfect match, which minimumNotes relies on.
        if (match->returnLoss) point.returnLoss = match->returnLoss->computed;
    }
    point.gamma = reflectionOf(load->resistance, load->reactance, z0);
    // Where reflectionAgainst gives nothing, the polar form follows from gamma: 25 ohms against 50
    // is -1/3, so 0.333 at 180 degrees.
    if (const auto reflection = reflectionAgainst(load->resistance, load->reactance, z0)) {
        point.gammaMagnitude = reflection->magnitude;
        point.gammaAngle = reflection->angleDegrees;
    } else if (point.gamma) {
        point.gammaMagnitude = std::abs(*point.gamma);
        point.gammaAngle = std::arg(*point.gamma) * 180 / std::numbers::pi;
    }
    return point;
}

ChartTrace loadTrace(std::vector<ChartPoint> points) {
    return {"X at the end of the keys", '*', {'S', 'E', 'M'}, "", std::move(points)};
}

ChartTrace bareLoadTrace(std::vector<ChartPoint> points) {
    // Lower-case marks keep this trace apart from matchedTrace's on one chart.
    return {"the load alone", 'o', {'s', 'e', 'm'}, "", std::move(points)};
}

ChartTrace matchedTrace(std::vector<ChartPoint> points) {
    // The prefix keeps this trace's CSV columns distinct from those of a trace without one.
    return {"with the network", '*', {'S', 'E', 'M'}, "matched", std::move(points)};
}

const ChartPoint* lowestVswr(const ChartTrace& trace) {
    // Only a strictly lower VSWR replaces the one held, so the first of equal points stays. The
    // pointer goes into `trace.points` and lasts only as long as they do.
    const ChartPoint* lowest = nullptr;
    for (const ChartPoint& point : trace.points)
        if (point.vswr && (!lowest || *point.vswr < *lowest->vswr)) lowest = &point;
    return lowest;
}
