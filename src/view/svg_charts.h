#pragma once

#include <string>
#include <vector>

#include "view/band_chart.h"
#include "view/chart_request.h"
#include "view/chart_trace.h"

// The charts of a run across a band as one standalone SVG file: the charts asked for one under another,
// each with the grid, labels, marks and notes of its screen, 200 mm wide for print.

// The colour of each trace in turn, as "#rrggbb".
inline constexpr const char* traceColours[] = {"#0050c8", "#d03000", "#008040"};

// The notes of each chart of the band go under it, as on the screen.
std::string svgCharts(const std::vector<ChartRequest>& charts, const std::vector<ChartTrace>& traces, double z0,
                      bool logarithmic, const ChartNotes& notesOf);
