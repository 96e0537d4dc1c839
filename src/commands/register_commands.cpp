/*
 * Changes X and Y by entry, conversion, arithmetic and transmission line. The common pattern is to
 * compute the result into an optional first and assign to the registers only when it holds a
 * value, so a refusal leaves X and Y as they were. Three helpers carry that pattern for
 * conversions, combinations and scalings, and take the actual calculation as a function pointer.
 */
#include "commands/register_commands.h"

#include <string>

#include "core/form_conversion.h"
#include "core/register_arithmetic.h"
#include "core/transmission_line.h"
#include "entry/entry_parser.h"
#include "text/number_text.h"

namespace {

using Operation = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&);
using Combination = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&, const ImpedanceRegister&);
using Scaling = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&, double);

// X takes the converted value, unless it already has the wanted form.
CommandResult convertX(CalculatorState& state, Form wantedForm, Operation conversion) {
    ImpedanceRegister& x = state.x;
    if (x.form == wantedForm) return nothingToShow();
    const auto converted = conversion(x);
    if (!converted) return refusal(cantBeDone);
    x = *converted;
    return changedRegisters();
}

// X takes the combination of X and Y, and Y is consumed.
CommandResult combineXY(CalculatorState& state, Combination combination) {
    const auto combined = combination(state.x, state.y);
    if (!combined) return refusal(cantBeDone);
    state.x = *combined;
    // Cleared only after the combination has succeeded, since a refused one must leave both
    // operands in place.
    state.y = ImpedanceRegister{};
    return changedRegisters();
}

CommandResult scaleX(CalculatorState& state, double factor, std::string_view labelStart, Scaling scaling) {
    // Written as a negation so that NaN, for which every comparison is false, is turned away along
    // with zero and negative factors.
    if (!(factor > 0)) return nothingToShow();
    const auto scaled = scaling(state.x, factor);
    if (!scaled) return refusal(cantBeDone);
    state.x = *scaled;
    return changedRegisters(std::string(labelStart) + numberText(factor));
}

}  // namespace

CommandResult enterImpedance(CalculatorState& state, std::string_view line) {
    const EntryReading reading = readEntryLine(line, state);
    // The work register takes the reading even when the line is refused; only the push below
    // depends on the refusal text being empty.
    state.work = reading.work;
    if (!reading.refusal.empty()) return refusal(reading.refusal);
    pushWork(state);
    return changedRegisters();
}

Reply exchangeCommand(CalculatorState& state) {
    exchangeXY(state);
    return changedRegisters();
}

Reply toSeries(CalculatorState& state) { return convertX(state, Form::series, seriesEquivalent); }

Reply toParallel(CalculatorState& state) {
    return convertX(state, Form::parallel, parallelEquivalent);
}

Reply conjugateX(CalculatorState& state) {
    state.x = conjugate(state.x);
    return changedRegisters();
}

Reply addSeries(CalculatorState& state) { return combineXY(state, seriesCombination); }

Reply addParallel(CalculatorState& state) { return combineXY(state, parallelCombination); }

Question multiplyQuestion(const Settings&) { return {"", "Multiply X by  : "}; }

Reply multiplyX(CalculatorState& state, double factor) {
    return scaleX(state, factor, "X *", scaledBy);
}

Question divideQuestion(const Settings&) { return {"", "Divide X by  : "}; }

Reply divideX(CalculatorState& state, double factor) {
    return scaleX(state, factor, "X /", dividedBy);
}

Question lengthQuestion(const Settings&) {
    return {"Add transmission line to X.  Length, mm(>1) or wavelengths(<1)", "  : "};
}

Reply addTransmissionLine(CalculatorState& state, double length) {
    const double wavelengths = lengthInWavelengths(length, state.settings);
    // Along a lossless line the impedance repeats every half wavelength, so 0.5 or 1 wavelength
    // would give X back. Leaving early avoids replacing X with a recalculated value that rounding
    // might have altered.
    if (isWholeHalfWavelength(wavelengths)) return nothingToShow();
    const auto input = lineInputImpedance(state.x, wavelengths, state.settings);
    if (!input) return refusal(cantBeDone);
    state.x = *input;
    return changedRegisters();
}

CommandResult applyMatchingSolution(CalculatorState& state, const MatchingReadout& readout, std::size_t index) {
    // The index counts from 0, and at() throws when it is beyond the solutions built.
    const LadderResponse& input = readout.built.at(index).applied().response;
    // Y has to take the old X before the next line overwrites it.
    state.y = state.x;
    state.x = {input.resistance, input.reactance, Form::series};
    std::string label(1, 'N');
    // Index 0 gives '1' and index 3 gives '4'; a single digit is enough only while the count stays
    // below ten.
    label += static_cast<char>('1' + index);  // at most four solutions
    return changedRegisters(std::move(label));
}
