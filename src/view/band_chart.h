#pragma once

#include <functional>
#include <string>
#include <vector>

#include "view/chart_request.h"
#include "view/chart_screen.h"
#include "view/chart_trace.h"

// The chart of the VSWR or of the return loss across a band, on an 80 by 25 screen.

// Row 1 the title: the quantity, Z0, the band and the number of points. Then the plot: the value up,
// labelled at the left at the ends of the scale and at its grid lines (dotted across), frequency along
// (from column 9 to 80, in steps of frequency or of its logarithm); under it the frequency axis with its
// ticks, their frequencies, and at the foot a key of the traces where there are more than one, then the
// `notes`, the last on row 25. Each point is its trace's mark; one beyond the top of the scale a "^" on
// the plot's top row, one below its foot a "v" on its foot row, one without a VSWR a "?" on the top row;
// each trace's minimum VSWR its mark (M).
ChartScreen bandChart(const ChartRequest& request, const std::vector<ChartTrace>& traces, double z0, bool logarithmic,
                      const std::vector<std::string>& notes, GlyphEncoding encoding);

// The notes under a chart of the band until a summary of the match replaces them: each trace's minimum
// VSWR (or highest return loss) with its mark and frequency.
std::vector<std::string> minimumNotes(ChartKind kind, const std::vector<ChartTrace>& traces);

// The notes under each chart of the band, by its kind.
using ChartNotes = std::function<std::vector<std::string>(ChartKind)>;

// The title of a chart of the band: " VSWR against Z0 = 50 ohms, 14.000MHz to 14.350MHz, 15 points".
std::string bandChartTitle(std::string_view quantity, const std::vector<ChartTrace>& traces, double z0);
