#include "commands/readout_commands.h"

#include "core/derived_quantities.h"
#include "core/form_conversion.h"
#include "core/matching.h"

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
// N and G read X in the same way.
Reply showVswr(CalculatorState& state, const Answer&) {
    const auto series = inSeriesForm(state.x);
    if (!series) return refusal(cantBeDone);
    const ImpedanceRegister load = *series;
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

Reply showMatchingNetworks(CalculatorState& state, const Answer&) {
    const auto load = inSeriesForm(state.x);
    if (!load) return refusal(cantBeDone);
    const auto networks = lNetworks(load->resistance, load->reactance, state.settings.z0);
    if (!networks) return refusal(cantBeDone);
    if (networks->empty()) return showing(Message{Message::Kind::notice, "Already matched"});
    if (state.settings.frequency == 0) return refusal(cantBeDone);
    MatchingReadout readout{state.settings.z0, {}};
    for (const MatchingNetwork& network : *networks) {
        MatchingReadout::Solution& solution = readout.solutions.emplace_back();
        for (const NetworkElement& element : network) {
            const auto component = networkComponent(element.reactance, state.settings.frequency);
            if (!component) return refusal(cantBeDone);
            solution.push_back({element, *component});
        }
    }
    return showing(std::move(readout));
}

Reply showReflection(CalculatorState& state, const Answer&) {
    const auto load = inSeriesForm(state.x);
    if (!load) return refusal(cantBeDone);
    const auto reflection = reflectionAgainst(load->resistance, load->reactance, state.settings.z0);
    if (!reflection) return refusal(cantBeDone);
    return showing(ReflectionReadout{state.settings.z0, *reflection});
}

Reply showAdmittance(CalculatorState& state, const Answer&) {
    const auto admittance = admittanceOf(state.x);
    if (!admittance) return refusal(cantBeDone);
    return showing(AdmittanceReadout{*admittance});
}
