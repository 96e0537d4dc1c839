#pragma once

#include <string>
#include <vector>

#include "view/chart_trace.h"

// The points of a run across a band as CSV: a header row, then one row a point of the first trace with
// frequencyHz, resistanceOhm, reactanceOhm (R + jX in series form), vswr, returnLossDb, gammaMagnitude
// and gammaAngleDeg, and the same for each further trace at that point, its columns named with its
// prefix (matchedResistanceOhm). Numbers in full precision, the fewest digits that read back as the same
// double; a value the load has none of is an empty field. Rows end in CRLF.
std::string bandCsv(const std::vector<ChartTrace>& traces);
