#pragma once

#include <complex>
#include <vector>

// The lines of a Smith chart normalised to Z0, as points of Gamma on them, for any drawing of it.

enum class SmithLine {
    rim,    // the unit circle and the real axis
    grid,   // the circles of constant resistance and the arcs of constant reactance
    vswr2,  // the circle of VSWR 2
};

struct SmithCurve {
    SmithLine line;
    double value;  // r of a resistance circle, x of a reactance arc; 0 for the rim and the VSWR circle
    bool reactance;  // an arc of constant reactance
    std::vector<std::complex<double>> points;  // along the curve, close enough to draw as a line
};

// The normalised resistances and reactances of the grid.
inline constexpr double smithGridValues[] = {0.2, 0.5, 1, 2, 5};

// The rim, the grid (r = 0.2, 0.5, 1, 2, 5 and x = +-0.2, +-0.5, +-1, +-2, +-5) and the circle of VSWR 2,
// each in `samples` points.
std::vector<SmithCurve> smithCurves(int samples);
