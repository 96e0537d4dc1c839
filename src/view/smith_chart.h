#pragma once

#include <complex>
#include <vector>

#include "view/chart_screen.h"
#include "view/chart_trace.h"

// The Smith chart of a run across a band, normalised to Z0, on an 80 by 25 screen.

// The chart's field: 46 by 23 cells from row 2, column 1, which is 92 by 92 braille dots, so that its
// circles are round. Gamma = u + jv lights dot (lround((u + 1) / 2 * 91), lround((1 - v) / 2 * 91)),
// counted from the field's top left corner.
inline constexpr int smithColumns = 46;
inline constexpr int smithRows = 23;
inline constexpr int smithTopRow = 2;

struct SmithDot {
    int x;
    int y;
};
SmithDot smithDot(std::complex<double> gamma);

// Row 1 the title; the field with the rim (|Gamma| = 1 and the real axis) solid, the grid of constant
// resistance and reactance (0.2, 0.5, 1, 2, 5) dotted and the circle of VSWR 2 dashed, in braille, or
// in the ASCII stand-ins "+" for the rim, "." for the grid and ":" for the VSWR circle; the first
// trace's points as dots (ASCII: its mark), every other trace's as its mark, each trace's first point,
// last point and minimum VSWR as its marks; beside the field a table of those marks (frequency,
// R + jX, VSWR) and the key; row 25 what the grid's values are. A point off the chart (|Gamma| > 1)
// is counted in the table.
ChartScreen smithChart(const std::vector<ChartTrace>& traces, double z0, GlyphEncoding encoding);
