#include "commands/readout_commands.h"

#include "core/derived_quantities.h"
#include "core/form_conversion.h"

namespace {

constexpr double standardReferenceImpedance = 50;  // ohms, the usual coaxial system

}  // namespace

Reply showQualityFactor(CalculatorState& state, const Answer&) {
    const auto q = qualityFactor(state.x);
    if (!q) return refusal(cantBeDone);
    return showing(QualityFactorReadout{*q});
}

// The match is defined for the series form: a parallel X is read through its series equivalent, a copy,
// so that X keeps every bit of its value (a conversion there and back would not always give it back).
Reply showVswr(CalculatorState& state, const Answer&) {
    ImpedanceRegister load = state.x;
    if (isParallel(load)) {
        const auto series = seriesEquivalent(load);
        if (!series) return refusal(cantBeDone);
        load = *series;
    }
    const auto lineAgainst = [&load](bool againstZ0, double referenceImpedance) {
        return VswrReadout::Line{againstZ0, referenceImpedance,
                                 matchAgainst(load.resistance, load.reactance, referenceImpedance)};
    };
    const double z0 = state.settings.z0;
    VswrReadout readout{{lineAgainst(true, z0)}};
    if (z0 != standardReferenceImpedance) readout.lines.push_back(lineAgainst(false, standardReferenceImpedance));
    return showing(readout);
}

Reply showInductanceOrCapacitance(CalculatorState& state, const Answer&) {
    const double reactance = state.x.reactance;
    const auto element = equivalentElement(reactance, state.settings.frequency);
    CommandResult result = element ? showing(ElementReadout{*element}) : refusal(cantBeDone);
    if (isZeroReactance(reactance))
        result.shown.insert(result.shown.begin(), Message{Message::Kind::notice, "Zero reactance"});
    return result;
}

Reply showLineLength(CalculatorState& state, const Answer&) {
    const auto length = shortedLineLength(state.x.reactance, state.settings);
    if (!length) return refusal(cantBeDone);
    return showing(LineLengthReadout{*length});
}

Reply showHelp(CalculatorState&, const Answer&) { return showing(HelpScreen{}); }
