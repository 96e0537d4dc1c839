#pragma once

#include <complex>
#include <optional>
#include <string>
#include <vector>

#include "core/impedance_register.h"

// What the charts of a run across a band draw: traces of loads, one reading a point.

// One load at one frequency, read as the calculator's read-outs read it.
struct ChartPoint {
    double frequency;                   // hertz
    std::optional<double> resistance;   // ohms, R of R + jX in series form; none where X is empty
    std::optional<double> reactance;    // ohms, X of R + jX
    std::optional<double> vswr;         // against Z0, as W works it out; none where W has none
    std::optional<double> returnLoss;   // dB, as W; none for a perfect match and where W has none
    std::optional<double> gammaMagnitude;  // |Gamma| and its angle in degrees, as G, or from Gamma
    std::optional<double> gammaAngle;      // itself where G has none (a load on the rim)
    std::optional<std::complex<double>> gamma;  // (Z - Z0) / (Z + Z0); none where it leaves the double range
};

// The reading of the register `x` at `frequency` against `z0`.
ChartPoint chartPointOf(double frequency, const ImpedanceRegister& x, double z0);

// The marks that a chart sets on a trace's band edges and its minimum VSWR.
struct TraceMarks {
    char first;
    char last;
    char minimum;
};

// One trace: what the key calls it, the character of its points, its marks, the prefix of its columns in
// the CSV file (empty for the load itself) and its points in the band's order.
struct ChartTrace {
    std::string name;
    char mark;
    TraceMarks marks;
    std::string columnPrefix;
    std::vector<ChartPoint> points;
};

// The trace of X at the end of the keys at each point: '*', marks S, E and M.
ChartTrace loadTrace(std::vector<ChartPoint> points);

// With a network in front of the load (--network, --match): the load without it, 'o' with marks s, e and
// m, its columns of the CSV file unnamed; and X at the end of the keys with it, as loadTrace but for its
// name and its columns, named "matched".
ChartTrace bareLoadTrace(std::vector<ChartPoint> points);
ChartTrace matchedTrace(std::vector<ChartPoint> points);

// The point of the lowest VSWR, the first of equals; none where no point has a VSWR.
const ChartPoint* lowestVswr(const ChartTrace& trace);
