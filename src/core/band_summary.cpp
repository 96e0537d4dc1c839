/*
 * Reduces a band's points to its lowest VSWR and, for each limit, the frequency spans at or below
 * it. Sorting comes first, since the span search takes neighbours in the vector as neighbours in
 * frequency. The search gathers runs of points within the limit and interpolates an edge where a
 * run has a neighbour outside.
 */
#include "core/band_summary.h"

#include <algorithm>

#include "core/extended_precision.h"

namespace {

bool within(const BandVswr& point, double limit) { return point.vswr && *point.vswr <= limit; }

// Where the line from `inside` (at or below the limit) to `outside` (above it) meets the limit.
double crossing(const BandVswr& inside, const BandVswr& outside, double limit) {
    // Without a VSWR there is no line to interpolate, and the dereference below would be invalid.
    if (!outside.vswr) return inside.frequency;
    const Extended f1 = inside.frequency;
    const Extended f2 = outside.frequency;
    const Extended v1 = *inside.vswr;
    const Extended v2 = *outside.vswr;
    // Limit 2, with 1.5 at 14.0 MHz and 2.5 at 14.2 MHz: 14.0 + 0.5 * 0.2 / 1 = 14.1 MHz.
    return static_cast<double>(f1 + (limit - v1) * (f2 - f1) / (v2 - v1));
}

std::vector<FrequencySpan> spansWithin(const std::vector<BandVswr>& points, double limit) {
    std::vector<FrequencySpan> spans;
    for (std::size_t i = 0; i < points.size();) {
        if (!within(points[i], limit)) {
            ++i;
            continue;
        }
        std::size_t last = i;
        while (last + 1 < points.size() && within(points[last + 1], limit)) ++last;
        const double from = i == 0 ? points[i].frequency : crossing(points[i], points[i - 1], limit);
        const double to = last + 1 == points.size() ? points[last].frequency : crossing(points[last], points[last + 1], limit);
        spans.push_back({from, to});
        i = last + 1;
    }
    return spans;
}

}  // namespace

BandSummary summarizeBand(std::vector<BandVswr> points, const std::vector<double>& limits) {
    std::stable_sort(points.begin(), points.end(),
                     [](const BandVswr& a, const BandVswr& b) { return a.frequency < b.frequency; });
    BandSummary summary;
    // The strict comparison keeps the lowest frequency among equal minima.
    for (const BandVswr& point : points)
        if (point.vswr && (!summary.minimum || *point.vswr < summary.minimum->vswr))
            summary.minimum = BandMinimum{point.frequency, *point.vswr};
    for (const double limit : limits) summary.spans.push_back({limit, spansWithin(points, limit)});
    return summary;
}
