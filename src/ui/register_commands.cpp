#include "ui/register_commands.h"

#include <string>
#include <string_view>

#include "core/calculator_state.h"
#include "core/form_conversion.h"
#include "core/number_text.h"
#include "core/register_arithmetic.h"
#include "ui/number_question.h"
#include "ui/screen_view.h"

namespace {

using Operation = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&);
using Combination = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&, const ImpedanceRegister&);
using Scaling = std::optional<ImpedanceRegister> (*)(const ImpedanceRegister&, double);

// X takes the converted value, unless it already has the wanted form.
void convertX(Session& session, double wantedForm, Operation conversion) {
    ImpedanceRegister& x = session.state.x;
    if (x.formCode == wantedForm) {
        session.state.redisplay = false;
        return;
    }
    if (const auto converted = conversion(x))
        x = *converted;
    else
        showError(session, cantBeDone);
}

// X takes the combination of X and Y, and Y is consumed.
void combineXY(Session& session, Combination combination) {
    CalculatorState& state = session.state;
    const auto combined = combination(state.x, state.y);
    if (!combined) {
        showError(session, cantBeDone);
        return;
    }
    state.x = *combined;
    state.y = ImpedanceRegister{};
}

void scaleX(Session& session, std::string_view prompt, std::string_view labelStart, Scaling scaling) {
    CalculatorState& state = session.state;
    const double factor = askNumber(session.console, "", prompt);
    drawStatusLine(session);
    if (!(factor > 0)) {
        state.redisplay = false;
        return;
    }
    const auto scaled = scaling(state.x, factor);
    if (!scaled) {
        showError(session, cantBeDone);
        return;
    }
    state.x = *scaled;
    state.operationLabel = std::string(labelStart) + numberText(factor);
}

}  // namespace

void exchangeCommand(Session& session) { exchangeXY(session.state); }

void toSeries(Session& session) { convertX(session, seriesFormCode, seriesEquivalent); }

void toParallel(Session& session) { convertX(session, parallelFormCode, parallelEquivalent); }

void conjugateX(Session& session) { session.state.x = conjugate(session.state.x); }

void addSeries(Session& session) { combineXY(session, seriesCombination); }

void addParallel(Session& session) { combineXY(session, parallelCombination); }

void multiplyX(Session& session) { scaleX(session, "Multiply X by  : ", "X *", scaledBy); }

void divideX(Session& session) { scaleX(session, "Divide X by  : ", "X /", dividedBy); }
