/*
 * Works out figures from X and the settings and hands each back as a typed read-out through
 * showing(). Calculations that may have no result return an empty optional, which becomes the
 * cantBeDone refusal before anything is shown. Those that need resistance and reactance in series
 * work on a converted load, never on state.x itself. The matching networks take the longest path:
 * each goes from reactances to components, then to a ladder whose response in front of the load is
 * worked out.
 */
#include "commands/readout_commands.h"

#include "core/derived_quantities.h"
#include "core/form_conversion.h"
#include "core/ladder_network.h"
#include "core/matching.h"
#include "core/network_character.h"
#include "core/network_parts.h"

namespace {

constexpr double standardReferenceImpedance = 50;  // ohms, the usual coaxial system

// A solution of N as built of the parts chosen, in front of the load (in series form) at the frequency.
std::optional<MatchingReadout::Built> builtSolution(const MatchingNetwork& network, const ImpedanceRegister& load,
                                                   const Settings& settings, const PartsChoice& parts) {
    const double f = settings.frequency;
    // The quality factors chosen go into the ladder, so both responses below rest on them;
    // characterOf gets only the bare network and the load.
    const auto ladder = ladderOf(network, f, parts.qs);
    if (!ladder) return std::nullopt;
    auto ideal = networkInFront(*ladder, f, load.resistance, load.reactance, settings.z0);
    if (!ideal) return std::nullopt;
    MatchingReadout::Built built{characterOf(network, load.resistance, load.reactance), std::move(*ideal), std::nullopt};
    if (parts.series) {
        const auto rounded = roundedNetwork(*ladder, *parts.series, f, load.resistance, load.reactance, settings.z0);
        // With a series of parts chosen, a solution that can't be rounded gives no result at all,
        // rather than falling back on the unrounded one.
        if (!rounded) return std::nullopt;
        built.rounded = networkInFront(*rounded, f, load.resistance, load.reactance, settings.z0);
        if (!built.rounded) return std::nullopt;
    }
    return built;
}

}  // namespace

Reply showQualityFactor(CalculatorState& state) {
    const auto q = qualityFactor(state.x);
    if (!q) return refusal(cantBeDone);
    return showing(QualityFactorReadout{*q});
}

// The match is defined for the series form: a parallel X is read through its series equivalent, a copy,
// so that X keeps every bit of its value (a conversion there and back would not always give it back).
// N and G read X in the same way.
Reply showVswr(CalculatorState& state) {
    const auto series = inSeriesForm(state.x);
    if (!series) return refusal(cantBeDone);
    const ImpedanceRegister load = *series;
    const auto lineAgainst = [&load](bool againstZ0, double referenceImpedance) {
        return VswrReadout::Line{againstZ0, referenceImpedance,
                                 matchAgainst(load.resistance, load.reactance, referenceImpedance)};
    };
    const double z0 = state.settings.z0;
    // With Z0 at 75 the read-out has two lines, 75 flagged as Z0 and then 50 unflagged; with Z0 at
    // exactly 50 the second would repeat the first and is left out.
    VswrReadout readout{{lineAgainst(true, z0)}};
    if (z0 != standardReferenceImpedance) readout.lines.push_back(lineAgainst(false, standardReferenceImpedance));
    return showing(readout);
}

Reply showInductanceOrCapacitance(CalculatorState& state) {
    const double reactance = state.x.reactance;
    const auto element = equivalentElement(reactance, state.settings.frequency);
    CommandResult result = element ? showing(ElementReadout{*element, state.settings.frequency}) : refusal(cantBeDone);
    // The notice goes in front of whatever the result holds, so it precedes a refusal as well as
    // an element.
    if (isZeroReactance(reactance))
        result.shown.insert(result.shown.begin(), Message{Message::Kind::notice, "Zero reactance"});
    return result;
}

Reply showLineLength(CalculatorState& state) {
    const auto length = shortedLineLength(state.x.reactance, state.settings);
    if (!length) return refusal(cantBeDone);
    return showing(LineLengthReadout{*length, state.settings});
}

Reply showHelp(CalculatorState&) { return showing(HelpScreen{}); }

Reply showMatchingNetworks(CalculatorState& state) {
    const auto load = inSeriesForm(state.x);
    if (!load) return refusal(cantBeDone);
    const auto networks = lNetworks(load->resistance, load->reactance, state.settings.z0);
    if (!networks) return refusal(cantBeDone);
    MatchingReadout readout{state.settings.z0, state.settings.frequency, {}, {}, state.parts};
    // An empty list differs from no list: no list was refused above, while an empty one means that
    // the load needs no network.
    if (networks->empty()) {
        CommandResult matched = showing(std::move(readout));
        matched.shown.push_back(Message{Message::Kind::notice, "Already matched"});
        return matched;
    }
    // Tested only after the matched case, so an X that already equals Z0 is still reported as such
    // at frequency 0.
    if (state.settings.frequency == 0) return refusal(cantBeDone);
    for (const MatchingNetwork& network : *networks) {
        // The reference stays good through this pass because readout.solutions grows only here,
        // once per network.
        MatchingReadout::Solution& solution = readout.solutions.emplace_back();
        for (const NetworkElement& element : network) {
            const auto component = networkComponent(element.reactance, state.settings.frequency);
            // One element without a component refuses the whole read-out, including solutions
            // already gathered.
            if (!component) return refusal(cantBeDone);
            solution.push_back({element, *component});
        }
        const auto built = builtSolution(network, *load, state.settings, state.parts);
        if (!built) return refusal(cantBeDone);
        // One entry is added to built for each one in solutions, so the same index finds a
        // network's elements and its response; applyMatchingSolution picks from built by that
        // index.
        readout.built.push_back(*built);
    }
    return showing(std::move(readout));
}

Reply showReflection(CalculatorState& state) {
    const auto load = inSeriesForm(state.x);
    if (!load) return refusal(cantBeDone);
    const auto reflection = reflectionAgainst(load->resistance, load->reactance, state.settings.z0);
    if (!reflection) return refusal(cantBeDone);
    return showing(ReflectionReadout{state.settings.z0, *reflection});
}

Reply showAdmittance(CalculatorState& state) {
    // X is passed in whichever form it has, with no series conversion first.
    const auto admittance = admittanceOf(state.x);
    if (!admittance) return refusal(cantBeDone);
    return showing(AdmittanceReadout{*admittance});
}
