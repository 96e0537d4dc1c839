#pragma once

#include <optional>
#include <vector>

#include "view/chart_request.h"
#include "view/chart_trace.h"

// The axes of the charts across a band, shared by the screen and the SVG file.

// Frequency along: linear, or logarithmic for a logarithmic sweep.
struct FrequencyAxis {
    double first;
    double last;
    bool logarithmic;
    // Where `frequency` stands, 0 at the first point and 1 at the last; 0.5 for a band of one frequency.
    double fraction(double frequency) const;
};
FrequencyAxis frequencyAxisOf(const std::vector<ChartTrace>& traces, bool logarithmic);

// Four to six ticks at round frequencies inside the band where such exist (1, 2, 2.5 or 5 times a power
// of ten apart; on a logarithmic axis of a decade or more the 1, 2, 5 of each decade, or the decades);
// a band of one frequency has that one.
std::vector<double> frequencyTicks(const FrequencyAxis& axis);

// The value up: VSWR (1 at the foot) or return loss (0 dB at the top).
struct ValueScale {
    ChartKind kind;
    double end;                      // the VSWR at the top, or the return loss at the foot
    std::vector<double> gridValues;  // the labelled lines between, in order up the chart
    // Where `value` stands, 0 at the foot and 1 at the top; outside 0 to 1 beyond the scale.
    double fraction(double value) const;
};

// The scale fixed by the request, or rounded up from the traces: the highest VSWR to 1.5, 2, 3, 5 or
// at most 10; the highest return loss to a multiple of 10 dB from 10 to 60.
ValueScale valueScaleOf(const ChartRequest& request, const std::vector<ChartTrace>& traces);

// The value a point has on the chart: its VSWR or its return loss (infinite for a perfect match); none
// where W has none.
std::optional<double> chartValue(ChartKind kind, const ChartPoint& point);

// The text of a value on the scale: "1.50", "20 dB".
std::string valueText(ChartKind kind, double value);
