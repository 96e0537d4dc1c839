/*
 * Passes the text through the same answer splitting and frequency rule as typed input, then tests
 * the result against what the status line can show, returning either hertz or the reason for
 * refusal.
 */
#include "entry/frequency_answer.h"

#include <cmath>
#include <limits>

#include "core/shown_frequency.h"
#include "entry/settings_dialogs.h"
#include "entry/typed_input.h"
#include "text/fixed_format.h"

bool frequencyFitsStatusLine(double frequency) {
    return engineeringText(frequency).size() == engineeringText(0).size();
}

std::variant<double, std::string> frequencyFromText(std::string_view text) {
    const auto answer = takeAnswer(text);
    if (!answer) return std::string("more than one answer, which the F dialog refuses");
    const std::string zeroHertz = " (0 Hz is written 0K)";
    // The dialog leaves a NaN as it is where it keeps the old value: here there is none to keep.
    double frequency = std::numeric_limits<double>::quiet_NaN();
    if (evaluateFrequency(*answer, frequency) != Verdict::done)
        return std::string("not a frequency: a number of hertz, with K, M or G");
    // Still NaN after done means nothing was written: the answer was empty or a plain number of at
    // most 1, such as 0.5.
    if (std::isnan(frequency)) {
        if (answer->empty()) return "empty, which the F dialog takes as keeping the old value" + zeroHertz;
        if (textToNumber(*answer) != 1)
            return "below 1 without K, M or G, which the F dialog takes as keeping the old value" + zeroHertz;
        frequency = 1;  // the 1 Hz it says
    }
    // A suffixed number can still fall below 1 Hz: 0.0001K gives 0.1, refused unless
    // isShownFrequency accepts it.
    if (!isShownFrequency(frequency) && frequency < 1) return "below 1 Hz, which the status line cannot show" + zeroHertz;
    if (!frequencyFitsStatusLine(frequency)) return std::string("above 999.999G, wider than the status line");
    return frequency;
}
