#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/band_summary.h"

// The lines of the summary at the end of a run across a band, in ASCII, each after a blank as the
// chart's: the minimum VSWR and its frequency, then each span of each limit,
// " VSWR <= 2 from 6.960 to 7.360 MHz, 400 kHz", or a line saying that no point lies within the limit.
std::vector<std::string> bandSummaryLines(const BandSummary& summary);

// The lines of the spans alone, as the VSWR chart has them under the minimum it names itself.
std::vector<std::string> bandSpanLines(const BandSummary& summary);

// A line of the summary in UTF-8, "<=" as its glyph.
std::string withAtOrBelowGlyph(std::string_view line);

// The VSWR limits of the summary.
inline const std::vector<double> summaryLimits = {1.5, 2};
