#include "entry/entry_parser.h"

#include <cmath>
#include <string>

#include "entry/key_tests.h"
#include "entry/numeric_field.h"
#include "ui/screen_view.h"

namespace {

// Largest resistance or reactance an entry may hold: 9.99999E11 in single precision, so the largest
// value the tape can still show with the G prefix (999999012864 as a double). Equal passes.
constexpr double entryLimit = 9.99999e11f;

// A typed number times the multiplier of its prefix letter, which is taken off the text.
double scaledValue(std::string text, const CalculatorState& state) {
    const double multiplier = takePrefixMultiplier(text, state.prefixMultipliers);
    return static_cast<double>(static_cast<long double>(textToNumber(text)) * multiplier);
}

// The reactance of a capacitance (farads) or an inductance (henries) at the current frequency:
// X = -1 / (2 pi f C) and X = 2 pi f L, each product held in extended precision and rounded once.
double reactanceOf(double amount, char unit, const CalculatorState& state) {
    const long double frequency = state.settings.frequency;
    if (unit == 'F') return static_cast<double>(-1.0L / (((amount * frequency) * state.pi) * 2));
    return static_cast<double>(((amount * 2.0L) * state.pi) * frequency);
}

void refuse(Session& session, const char* message) {
    session.state.messageText = message;
    showError(session);
}

}  // namespace

void parseEntry(Session& session) {
    Console& console = session.console;
    CalculatorState& state = session.state;
    ImpedanceRegister& work = state.work;

    console.writeText(state.operationLabel);
    const std::string typed = console.readLine(true);
    console.writeText(typed);
    const std::string line = state.operationLabel + typed;
    state.operationLabel.clear();

    const std::size_t plus = line.find('+');
    const std::size_t ampersand = line.find('&');
    if ((plus == std::string::npos) == (ampersand == std::string::npos))
        return refuse(session, "Incorrect R-X format");
    const std::size_t separator = plus != std::string::npos ? plus : ampersand;
    work.formCode = plus != std::string::npos ? seriesFormCode : parallelFormCode;

    // A resistance beyond the range of a double is as much too large as one above the limit.
    const double resistance = scaledValue(line.substr(0, separator), state);
    if (!(resistance <= entryLimit)) return refuse(session, "Resistance too large");
    work.resistance = resistance;

    std::string reactanceText = line.substr(separator + 1);
    if (upperChar(reactanceText) == "J") reactanceText.erase(0, 1);
    const std::string lead = reactanceText.substr(0, 1);
    if (lead != "-" && !isDigitOrPoint(lead)) return refuse(session, "Incorrect R-X format");

    double reactance = 0;
    const std::string unit = upperChar(reactanceText.substr(reactanceText.size() - 1));
    if (unit == "F" || unit == "H") {
        if (lead == "-") return refuse(session, "Incorrect R-X format");
        reactanceText.pop_back();
        // Farads or henries; an amount beyond the double range is refused like its reactance would be.
        const double amount = scaledValue(reactanceText, state);
        if (!std::isfinite(amount)) return refuse(session, "Reactance too large");
        reactance = reactanceOf(amount, unit[0], state);
    } else {
        reactance = scaledValue(reactanceText, state);
    }
    // No register may hold an infinity: a reactance typed beyond the double range, or that of a
    // capacitance of 0, at a frequency of 0 or too small for the range (1/0 and overflow), is refused
    // like one above the limit, negative ones included.
    if (!std::isfinite(reactance)) return refuse(session, "Reactance too large");
    work.reactance = reactance;
    if (reactance > entryLimit) return refuse(session, "Reactance too large");

    pushWork(state);
}
