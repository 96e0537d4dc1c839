#include "entry/entry_parser.h"

#include <cmath>
#include <string>

#include "core/constants.h"
#include "entry/typed_input.h"

namespace {

// Largest resistance or reactance an entry may hold: 9.99999E11 in single precision, so the largest
// value the tape can still show with the G prefix (999999012864 as a double). Equal passes.
constexpr double entryLimit = 9.99999e11f;

// A typed number times the multiplier of its prefix letter, which is taken off the text.
double scaledValue(std::string text) {
    const double multiplier = takePrefixMultiplier(text);
    return static_cast<double>(static_cast<long double>(textToNumber(text)) * multiplier);
}

// The reactance of a capacitance (farads) or an inductance (henries) at the current frequency:
// X = -1 / (2 pi f C) and X = 2 pi f L, each product held in extended precision and rounded once.
double reactanceOf(double amount, char unit, double frequency) {
    const long double f = frequency;
    if (unit == 'F') return static_cast<double>(-1.0L / (((amount * f) * pi) * 2));
    return static_cast<double>(((amount * 2.0L) * pi) * f);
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
    work.form = plus != std::string::npos ? Form::series : Form::parallel;

    // A resistance beyond the range of a double is as much too large as one above the limit.
    const double resistance = scaledValue(line.substr(0, separator));
    if (!(resistance <= entryLimit)) return refuse(resistanceTooLarge);
    work.resistance = resistance;

    std::string reactanceText = line.substr(separator + 1);
    if (!reactanceText.empty() && upperChar(reactanceText.front()) == 'J') {
        reactanceText.erase(0, 1);
    } else if (reactanceText.size() >= 2 && reactanceText.front() == '-' && upperChar(reactanceText[1]) == 'J') {
        // The sign written before the j ('50+-j25') is the same negative reactance as '50+j-25'.
        reactanceText.erase(1, 1);
    }
    const char lead = reactanceText.empty() ? '\0' : reactanceText.front();
    if (lead != '-' && !isDigitOrPoint(lead)) return refuse(incorrectFormat);

    double reactance = 0;
    const char unit = upperChar(reactanceText.back());
    if (unit == 'F' || unit == 'H') {
        if (lead == '-') return refuse(incorrectFormat);
        reactanceText.pop_back();
        // Farads or henries; an amount beyond the double range is refused like its reactance would be.
        const double amount = scaledValue(reactanceText);
        if (!std::isfinite(amount)) return refuse(reactanceTooLarge);
        reactance = reactanceOf(amount, unit, state.settings.frequency);
    } else {
        reactance = scaledValue(reactanceText);
    }
    // No register may hold an infinity: a reactance typed beyond the double range, or that of a
    // capacitance of 0, at a frequency of 0 or too small for the range (1/0 and overflow), is refused
    // like one above the limit, negative ones included.
    if (!std::isfinite(reactance)) return refuse(reactanceTooLarge);
    work.reactance = reactance;
    if (reactance > entryLimit) return refuse(reactanceTooLarge);
    return reading;
}
