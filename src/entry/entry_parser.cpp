#include "entry/entry_parser.h"

#include <cmath>
#include <string>

#include "entry/key_tests.h"
#include "entry/numeric_field.h"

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

constexpr std::string_view incorrectFormat = "Incorrect R-X format";
constexpr std::string_view resistanceTooLarge = "Resistance too large";
constexpr std::string_view reactanceTooLarge = "Reactance too large";

}  // namespace

EntryReading readEntryLine(std::string_view typedLine, const CalculatorState& state) {
    EntryReading reading{state.work, {}};
    ImpedanceRegister& work = reading.work;
    const auto refuse = [&reading](std::string_view message) {
        reading.refusal = message;
        return reading;
    };
    const std::string line(typedLine);

    const std::size_t plus = line.find('+');
    const std::size_t ampersand = line.find('&');
    if ((plus == std::string::npos) == (ampersand == std::string::npos)) return refuse(incorrectFormat);
    const std::size_t separator = plus != std::string::npos ? plus : ampersand;
    work.formCode = plus != std::string::npos ? seriesFormCode : parallelFormCode;

    // A resistance beyond the range of a double is as much too large as one above the limit.
    const double resistance = scaledValue(line.substr(0, separator), state);
    if (!(resistance <= entryLimit)) return refuse(resistanceTooLarge);
    work.resistance = resistance;

    std::string reactanceText = line.substr(separator + 1);
    if (upperChar(reactanceText) == "J") reactanceText.erase(0, 1);
    const std::string lead = reactanceText.substr(0, 1);
    if (lead != "-" && !isDigitOrPoint(lead)) return refuse(incorrectFormat);

    double reactance = 0;
    const std::string unit = upperChar(reactanceText.substr(reactanceText.size() - 1));
    if (unit == "F" || unit == "H") {
        if (lead == "-") return refuse(incorrectFormat);
        reactanceText.pop_back();
        // Farads or henries; an amount beyond the double range is refused like its reactance would be.
        const double amount = scaledValue(reactanceText, state);
        if (!std::isfinite(amount)) return refuse(reactanceTooLarge);
        reactance = reactanceOf(amount, unit[0], state);
    } else {
        reactance = scaledValue(reactanceText, state);
    }
    // No register may hold an infinity: a reactance typed beyond the double range, or that of a
    // capacitance of 0, at a frequency of 0 or too small for the range (1/0 and overflow), is refused
    // like one above the limit, negative ones included.
    if (!std::isfinite(reactance)) return refuse(reactanceTooLarge);
    work.reactance = reactance;
    if (reactance > entryLimit) return refuse(reactanceTooLarge);
    return reading;
}
