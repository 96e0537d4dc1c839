#pragma once

#include <optional>
#include <vector>

// How wide a match is across a band: the lowest VSWR, and the spans where the VSWR stays at or below a
// limit, each edge found between two points by linear interpolation.

// One point of a band: its frequency and its VSWR, none where there is none.
struct BandVswr {
    double frequency;  // hertz
    std::optional<double> vswr;
};

struct FrequencySpan {
    double from;  // hertz
    double to;
};

// The spans of one limit, in rising frequency.
struct VswrSpans {
    double limit;
    std::vector<FrequencySpan> spans;
};

struct BandMinimum {
    double frequency;  // the first point of the lowest VSWR, in rising frequency
    double vswr;
};

struct BandSummary {
    std::optional<BandMinimum> minimum;  // none where no point has a VSWR
    std::vector<VswrSpans> spans;        // of each limit asked for, in its order
};

// The summary of the points, taken in rising frequency. A span begins or ends at the frequency where the
// straight line between a point within the limit and its neighbour beyond it crosses the limit, at the
// point itself where the neighbour has no VSWR, and at the band's end where the VSWR is within the limit
// there.
BandSummary summarizeBand(std::vector<BandVswr> points, const std::vector<double>& limits);
