#include "ui/readout_commands.h"

#include "core/derived_quantities.h"
#include "core/form_conversion.h"

namespace {

constexpr double standardReferenceImpedance = 50;  // ohms, the usual coaxial system

}  // namespace

CommandResult showQualityFactor(Session& session) {
    const auto q = qualityFactor(session.state.x);
    if (!q) return refusal(cantBeDone);
    return showing(QualityFactorReadout{*q});
}

// The match is defined for the series form: a parallel X is read through its series equivalent, a copy,
// so that X keeps every bit of its value (a conversion there and back would not always give it back).
CommandResult showVswr(Session& session) {
    ImpedanceRegister load = session.state.x;
    if (isParallel(load)) {
        const auto series = seriesEquivalent(load);
        if (!series) return refusal(cantBeDone);
        load = *series;
    }
    const auto lineAgainst = [&load](bool againstZ0, double referenceImpedance) {
        return VswrReadout::Line{againstZ0, referenceImpedance,
                                 matchAgainst(load.resistance, load.reactance, referenceImpedance)};
    };
    const double z0 = session.state.settings.z0;
    VswrReadout readout{{lineAgainst(true, z0)}};
    if (z0 != standardReferenceImpedance) readout.lines.push_back(lineAgainst(false, standardReferenceImpedance));
    return showing(readout);
}

CommandResult showInductanceOrCapacitance(Session& session) {
    const CalculatorState& state = session.state;
    const double reactance = state.x.reactance;
    const auto element = equivalentElement(reactance, state.settings.frequency);
    CommandResult result = element ? showing(ElementReadout{*element}) : refusal(cantBeDone);
    if (isZeroReactance(reactance))
        result.shown.insert(result.shown.begin(), Message{Message::Kind::notice, "Zero reactance"});
    return result;
}

CommandResult showLineLength(Session& session) {
    const auto length = shortedLineLength(session.state.x.reactance, session.state.settings);
    if (!length) return refusal(cantBeDone);
    return showing(LineLengthReadout{*length});
}
