#pragma once

#include <array>
#include <string>
#include <vector>

#include "outcome/outcome.h"
#include "text/register_line.h"
#include "text/tape_layout.h"

// The texts the screen shows of each outcome: one layout each, for the screen, the tape log and JSON.

// Row 25 from column 1 as each outcome shows it, left of the press-Enter prompt; for a message inside a
// dialog, the line it is written on. Texts are code-page-437 bytes.
std::string shownText(const Message& message);
std::string shownText(const QualityFactorReadout& readout);
std::string shownText(const VswrReadout::Line& line);  // a line without a reading shows "Can't be done"
std::string shownText(const ElementReadout& readout);
std::string shownText(const LineLengthReadout& readout);
std::string shownText(const MemoryReadout& readout);
// One line of N, solution `index` (from 0) of the readout's: "1 of 4", then each element from the load
// outward, its place, reactance and component. Up to 71 columns, left of the press-Enter prompt: where a
// number too wide for its field would push the line further, the reactances are left out.
std::string shownText(const MatchingReadout& readout, std::size_t index);
std::string shownText(const ReflectionReadout& readout);
std::string shownText(const AdmittanceReadout& readout);
// A setting as the status line shows it: "F=" and the frequency with "Hz", "Z=" and Z0 with the omega,
// "V=" and the velocity factor.
std::string shownText(const SettingChange& change);

// The quit question as row 25 shows it.
std::string shownText(const QuitQuestion& question);

// The three settings as the status line shows them, left to right.
std::array<std::string, 3> settingsTexts(const Settings& settings);

// The rows of the tape that a block takes (layTapeBlock), as texts from column 1, without the blanks at
// their end.
std::vector<std::string> shownRows(const TapeBlock& block);
