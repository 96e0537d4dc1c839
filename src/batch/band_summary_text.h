#pragma once

#include <string>
#include <vector>

#include "core/band_summary.h"

// The lines of the summary at the end of a run across a band, in code-page-437 text, each after a blank
// as the chart's: the minimum VSWR and its frequency, then each span of each limit,
// " VSWR <= 2 from 6.960 to 7.360 MHz, 400 kHz" (with the glyph for "at or below"), or a line saying that
// no point lies within the limit.
std::vector<std::string> bandSummaryLines(const BandSummary& summary);

// The VSWR limits of the summary.
inline const std::vector<double> summaryLimits = {1.5, 2};
