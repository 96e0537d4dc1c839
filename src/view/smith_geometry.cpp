/*
 * Computes the lines of the chart as lists of Gamma points, from closed formulas for the circles
 * and from sampled impedances for the reactance arcs.
 */
#include "view/smith_geometry.h"

#include <cmath>
#include <numbers>

namespace {

std::complex<double> gammaOf(std::complex<double> z) { return (z - 1.0) / (z + 1.0); }

std::vector<std::complex<double>> circle(std::complex<double> centre, double radius, int samples) {
    std::vector<std::complex<double>> points;
    // Runs to `samples` inclusive, so the last point closes the circle.
    for (int i = 0; i <= samples; ++i) points.push_back(centre + std::polar(radius, 2 * std::numbers::pi * i / samples));
    return points;
}

}  // namespace

std::vector<SmithCurve> smithCurves(int samples) {
    std::vector<SmithCurve> curves;
    curves.push_back({SmithLine::rim, 1, false, circle(0, 1, samples)});
    curves.push_back({SmithLine::rim, 0, true, {{-1, 0}, {1, 0}}});
    // VSWR 2 is |Gamma| = 1/3.
    curves.push_back({SmithLine::vswr2, 0, false, circle(0, 1.0 / 3, samples)});
    // The circle for r spans Gamma from (r - 1) / (r + 1) to 1; r = 1 has centre 0.5 and radius
    // 0.5.
    for (const double r : smithGridValues)
        curves.push_back({SmithLine::grid, r, false, circle(r / (1 + r), 1 / (1 + r), samples)});
    for (const double magnitude : smithGridValues)
        for (const double x : {magnitude, -magnitude}) {
            // z = s + jx for s from 0 to infinity, as s = tan(angle) over a quarter turn.
            SmithCurve arc{SmithLine::grid, x, true, {}};
            for (int i = 0; i <= samples; ++i) {
                const double angle = std::numbers::pi / 2 * i / samples;
                // The last sample is the limit at infinite s, set to exactly 1. The first, at s =
                // 0, lies on the rim.
                arc.points.push_back(i == samples ? std::complex<double>(1, 0) : gammaOf({std::tan(angle), x}));
            }
            curves.push_back(std::move(arc));
        }
    return curves;
}
