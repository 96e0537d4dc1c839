/*
 * Turns key commands and typed entries into changes of X and Y in session.state. Most commands
 * pair a core function with convertX, combineXY or scaleX, which compute the new register aside
 * and store it only when the optional holds a value, so a refusal leaves both registers as they
 * were. Tape blocks are not drawn here: the returned CommandResult tells the caller whether one
 * follows and with which label.
 */
#include "ui/register_commands.h"

#include <string>
#include <string_view>

#include "core/calculator_state.h"
#include "core/form_conversion.h"
#include "core/number_text.h"
#include "core/register_arithmetic.h"
#include "core/transmission_line.h"
#include "entry/entry_parser.h"
#include "ui/questions.h"
#include "ui/screen_view.h"

namespace {

using Operation = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&);
using Combination = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&, const ImpedanceRegister&);
using Scaling = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&, double);

constexpr std::string_view lengthQuestion = "Add transmission line to X.  Length, mm(>1) or wavelengths(<1)";

// X takes the converted value, unless it already has the wanted form.
CommandResult convertX(Session& session, Form wantedForm, Operation conversion) {
    ImpedanceRegister& x = session.state.x;
    // Returning before the conversion keeps an unchanged X from starting another tape block.
    if (x.form == wantedForm) return nothingToShow();
    const auto converted = conversion(x);
    if (!converted) return refusal(cantBeDone);
    x = *converted;
    return changedRegisters();
}

// X takes the combination of X and Y, and Y is consumed.
CommandResult combineXY(Session& session, Combination combination) {
    CalculatorState& state = session.state;
    const auto combined = combination(state.x, state.y);
    if (!combined) return refusal(cantBeDone);
    state.x = *combined;
    // Y is emptied only once the combination has succeeded, so a refusal keeps both operands.
    state.y = ImpedanceRegister{};
    return changedRegisters();
}

CommandResult scaleX(Session& session, std::string_view prompt, std::string_view labelStart, Scaling scaling) {
    CalculatorState& state = session.state;
    const double factor = askNumber(session, "", prompt);
    drawStatusLine(session.console, state.settings);
    // Written as a negation so that NaN is turned away along with 0 and negative numbers.
    if (!(factor > 0)) return nothingToShow();
    const auto scaled = scaling(state.x, factor);
    if (!scaled) return refusal(cantBeDone);
    state.x = *scaled;
    return changedRegisters(std::string(labelStart) + numberText(factor));
}

}  // namespace

CommandResult parseEntry(Session& session, Key firstKey) {
    CalculatorState& state = session.state;
    // The first key has already been read, so it is echoed by hand and put back in front of the
    // rest: "4" followed by a typed "7" is read as "47".
    const std::string first(1, firstKey.character());
    session.console.writeText(first);
    const EntryReading reading = readEntryLine(first + session.console.readLine(true), state);
    // The reading goes into work even when the line is refused; pushWork, which gets nothing but
    // the state, runs only for an accepted line.
    state.work = reading.work;
    if (!reading.refusal.empty()) return refusal(reading.refusal);
    pushWork(state);
    return changedRegisters();
}

CommandResult exchangeCommand(Session& session) {
    exchangeXY(session.state);
    return changedRegisters();
}

CommandResult toSeries(Session& session) { return convertX(session, Form::series, seriesEquivalent); }

CommandResult toParallel(Session& session) { return convertX(session, Form::parallel, parallelEquivalent); }

CommandResult conjugateX(Session& session) {
    session.state.x = conjugate(session.state.x);
    return changedRegisters();
}

CommandResult addSeries(Session& session) { return combineXY(session, seriesCombination); }

CommandResult addParallel(Session& session) { return combineXY(session, parallelCombination); }

CommandResult multiplyX(Session& session) { return scaleX(session, "Multiply X by  : ", "X *", scaledBy); }

CommandResult divideX(Session& session) { return scaleX(session, "Divide X by  : ", "X /", dividedBy); }

CommandResult addTransmissionLine(Session& session) {
    CalculatorState& state = session.state;
    const double length = askNumber(session, lengthQuestion, "  : ");
    drawStatusLine(session.console, state.settings);
    const double wavelengths = lengthInWavelengths(length, state.settings);
    if (isWholeHalfWavelength(wavelengths)) return nothingToShow();
    const auto input = lineInputImpedance(state.x, wavelengths, state.settings);
    if (!input) return refusal(cantBeDone);
    state.x = *input;
    return changedRegisters();
}
