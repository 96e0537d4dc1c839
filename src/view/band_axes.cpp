/*
 * Turns chart data into axis geometry: where a frequency or reading falls as a fraction of the
 * chart, and which values get ticks or grid lines. The frequency range comes from the points of
 * all traces together, and ticks are then chosen from that range. The value scale likewise takes
 * its end from the highest reading unless the request sets one. Both scales are plain values,
 * computed once from the traces and then asked for fractions.
 */
#include "view/band_axes.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <limits>
#include <string>

namespace {

// These cap only the ends chosen from the data, so one extreme reading cannot flatten the rest; a
// requested scale may go beyond them.
constexpr double highestRoundedVswr = 10;
constexpr double highestRoundedReturnLoss = 60;

// The multiples of `step` from `first` to `last`.
std::vector<double> multiples(double first, double last, double step) {
    std::vector<double> found;
    // Each tick is k * step rather than a running sum, so rounding errors do not build up; the
    // small tolerances keep ticks that fall on either end.
    for (double k = std::ceil(first / step - 1e-9); k * step <= last * (1 + 1e-12); ++k) found.push_back(k * step);
    return found;
}

// Needs last > first, since it takes the logarithm of the span. Of the steps tried, the one whose
// tick count is nearest five wins: 14 to 14.35 starts at step 0.01 and settles on 0.1, giving
// 14.0, 14.1, 14.2 and 14.3.
std::vector<double> linearTicks(double first, double last) {
    std::vector<double> best;
    const double decade = std::pow(10.0, std::floor(std::log10(last - first)) - 1);
    for (double power = decade; power <= decade * 100; power *= 10)
        for (const double factor : {1.0, 2.0, 2.5, 5.0}) {
            std::vector<double> ticks = multiples(first, last, factor * power);
            const auto distance = [](std::size_t count) { return std::abs(static_cast<int>(count) - 5); };
            // On a tie the earlier, finer step stays.
            if (best.empty() || (distance(ticks.size()) < distance(best.size()))) best = std::move(ticks);
        }
    return best;
}

// The ticks of each decade at `factors` times its power of ten.
std::vector<double> ticksPerDecade(double first, double last, std::initializer_list<double> factors) {
    std::vector<double> ticks;
    // Starts at the power of ten at or below `first`, so the range test must drop ticks before it.
    for (double power = std::pow(10.0, std::floor(std::log10(first))); power <= last; power *= 10)
        for (const double factor : factors)
            if (const double tick = factor * power; tick >= first * (1 - 1e-12) && tick <= last * (1 + 1e-12))
                ticks.push_back(tick);
    return ticks;
}

// The 1, 2, 5 of each decade, or its 1 and 3, or the decades alone, or every n-th decade, whichever
// first gives at most six.
std::vector<double> logarithmicTicks(double first, double last) {
    // From 1 to 100 the first set gives seven ticks, so 1, 3, 10, 30, 100 is used.
    for (const auto factors : {std::initializer_list<double>{1, 2, 5}, std::initializer_list<double>{1, 3}})
        if (std::vector<double> ticks = ticksPerDecade(first, last, factors); ticks.size() <= 6) return ticks;
    const std::vector<double> decades = ticksPerDecade(first, last, {1});
    // Division rounded up: 13 decades give a stride of 3 and five ticks.
    const std::size_t stride = (decades.size() + 5) / 6;
    std::vector<double> every;
    for (std::size_t i = 0; i < decades.size(); i += stride) every.push_back(decades[i]);
    return every;
}

}  // namespace

double FrequencyAxis::fraction(double frequency) const {
    // A single frequency sits mid-axis, which also avoids dividing by zero.
    if (!(last > first)) return 0.5;
    if (logarithmic && first > 0) return std::log(frequency / first) / std::log(last / first);
    return (frequency - first) / (last - first);
}

FrequencyAxis frequencyAxisOf(const std::vector<ChartTrace>& traces, bool logarithmic) {
    FrequencyAxis axis{0, 0, logarithmic};
    bool any = false;
    for (const ChartTrace& trace : traces)
        for (const ChartPoint& point : trace.points) {
            axis.first = any ? std::min(axis.first, point.frequency) : point.frequency;
            axis.last = any ? std::max(axis.last, point.frequency) : point.frequency;
            any = true;
        }
    // A logarithmic axis needs a positive start and a real span; otherwise it falls back to
    // linear.
    axis.logarithmic = logarithmic && axis.first > 0 && axis.last > axis.first;
    return axis;
}

std::vector<double> frequencyTicks(const FrequencyAxis& axis) {
    if (!(axis.last > axis.first)) return {axis.first};
    // Below a full decade, even a logarithmic axis takes evenly stepped tick values.
    if (axis.logarithmic && axis.last / axis.first >= 10) return logarithmicTicks(axis.first, axis.last);
    return linearTicks(axis.first, axis.last);
}

double ValueScale::fraction(double value) const {
    if (kind == ChartKind::vswr) return (value - 1) / (end - 1);
    // Return loss runs the other way, so a better match has the lower fraction for both kinds.
    // Values past `end` are not clamped.
    return 1 - value / end;
}

std::optional<double> chartValue(ChartKind kind, const ChartPoint& point) {
    if (!point.vswr) return std::nullopt;
    if (kind == ChartKind::vswr) return point.vswr;
    // A point with a VSWR but no return loss counts as infinite return loss.
    return point.returnLoss ? *point.returnLoss : std::numeric_limits<double>::infinity();
}

ValueScale valueScaleOf(const ChartRequest& request, const std::vector<ChartTrace>& traces) {
    ValueScale scale{request.kind, 0, {}};
    if (request.kind == ChartKind::vswr) {
        double highest = 1;
        for (const ChartTrace& trace : traces)
            for (const ChartPoint& point : trace.points)
                if (point.vswr) highest = std::max(highest, std::min(*point.vswr, highestRoundedVswr));
        // A highest VSWR of 2.4 gives an end of 3; anything above 5 keeps 10.
        scale.end = highestRoundedVswr;
        for (const double step : {1.5, 2.0, 3.0, 5.0})
            if (highest <= step) {
                scale.end = step;
                break;
            }
        if (request.scale) scale.end = *request.scale;
        for (const double value : {1.2, 1.5, 2.0, 3.0, 5.0, 10.0, 20.0, 50.0})
            if (value < scale.end) scale.gridValues.push_back(value);
        return scale;
    }
    double highest = 0;
    for (const ChartTrace& trace : traces)
        for (const ChartPoint& point : trace.points)
            if (point.returnLoss) highest = std::max(highest, std::min(*point.returnLoss, highestRoundedReturnLoss));
    // A highest of 23 dB gives an end of 30; without readings the end is 10.
    scale.end = request.scale ? *request.scale : std::clamp(std::ceil(highest / 10) * 10, 10.0, highestRoundedReturnLoss);
    const double step = scale.end <= 30 ? 5 : 10;
    for (double value = scale.end - step; value > 0; value -= step) scale.gridValues.push_back(value);
    return scale;
}

std::string valueText(ChartKind kind, double value) {
    char text[32];
    if (kind == ChartKind::vswr)
        std::snprintf(text, sizeof text, value < 100 ? "%.2f" : "%.0f", value);
    else
        std::snprintf(text, sizeof text, "%g dB", value);
    return text;
}
