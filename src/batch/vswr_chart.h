#pragma once

#include <optional>
#include <vector>

#include "console/screen_grid.h"

// The picture of a run across a band (--plot): the VSWR against Z0 at each point, frequency along and
// VSWR up, on an 80 by 25 screen of code-page-437 text.

// One point of the chart: its frequency and the VSWR of X there, none where W has none.
struct ChartPoint {
    double frequency;
    std::optional<double> vswr;
};

// Row 1 the title: Z0, the band and the number of points. Rows 2 to 21 the plot, VSWR 1 at its foot and
// the top of the scale at its head (the highest VSWR of the points, rounded up to 1.5, 2, 3, 5 or 10, at
// most 10), labelled at both ends and halfway on the left; each point a "*" in its column (from column 9
// to 80, in steps of frequency, or of its logarithm); on the top row a "^" for one above the scale and
// an "x" for one without a VSWR. Row 22 the frequency axis, an "o" under the minimum; row 23 the band
// edges; row 25, the last, the minimum VSWR and its frequency.
ScreenGrid vswrChart(const std::vector<ChartPoint>& points, double z0, bool logarithmic);
