#pragma once

#include <string>
#include <string_view>
#include <variant>

// The F dialog's rules for a frequency beyond one typed answer (settings_dialogs.h): what the status line
// has room for, and a frequency given on the command line as the dialog would take it.

// True when the status line has room for the frequency: its engineering display has the normal width
// (up to 999.999G); a wider one would push the line past column 80. The dialog asks again for one that
// does not, with the bell.
bool frequencyFitsStatusLine(double frequency);

// The frequency of a typed answer as the F dialog takes it (from its first value of 1 Hz: an answer that
// keeps the old value gives 1 Hz), or the reason the dialog would ask again.
std::variant<double, std::string> frequencyFromText(std::string_view text);
