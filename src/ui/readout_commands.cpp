#include "ui/readout_commands.h"

#include <string>

#include "console/glyphs.h"
#include "core/derived_quantities.h"
#include "core/form_conversion.h"
#include "ui/fixed_format.h"
#include "ui/screen_view.h"

namespace {

constexpr double standardReferenceImpedance = 50;  // ohms, the usual coaxial system

// One result line of W: the heading with the reference impedance, then the reading; waits for a key.
void showMatchLine(Session& session, const ImpedanceRegister& load, double referenceImpedance,
                   const std::string& heading) {
    Console& console = session.console;
    startMessageLine(console);
    console.writeText(heading);
    console.writeText(glyph::omega);
    console.writeText(": ");
    showVswrLine(session, load, referenceImpedance);
    waitForEnter(session);
}

}  // namespace

void showQualityFactor(Session& session) {
    const auto q = qualityFactor(session.state.x);
    if (!q) {
        showError(session, cantBeDone);
        return;
    }
    startMessageLine(session.console);
    writeTemplate(session.console, " Q = ###.# ", {*q});
    waitForEnter(session);
}

// The match is defined for the series form: a parallel X is read through its series equivalent, a copy,
// so that X keeps every bit of its value (a conversion there and back would not always give it back).
void showVswr(Session& session) {
    const CalculatorState& state = session.state;
    ImpedanceRegister load = state.x;
    if (isParallel(load)) {
        const auto series = seriesEquivalent(load);
        if (!series) {
            showError(session, cantBeDone);
            return;
        }
        load = *series;
    }
    const double z0 = state.settings.z0;
    showMatchLine(session, load, z0, formatTemplate("For Z0=###", {z0}));
    if (z0 != standardReferenceImpedance) showMatchLine(session, load, standardReferenceImpedance, "For Z0=50");
    drawStatusLine(session);
}

void showVswrLine(Session& session, const ImpedanceRegister& load, double referenceImpedance) {
    const auto reading = matchAgainst(load.resistance, load.reactance, referenceImpedance);
    if (!reading) {
        showError(session, cantBeDone);
        return;
    }
    writeTemplate(session.console, "VSWR = ##.##", {reading->vswr});
    if (reading->returnLoss) writeTemplate(session.console, "  Return loss = ##.#dB", {*reading->returnLoss});
}

void showInductanceOrCapacitance(Session& session) {
    const CalculatorState& state = session.state;
    const double reactance = state.x.reactance;
    if (isZeroReactance(reactance)) showNotice(session, "Zero reactance");
    const auto element = equivalentElement(reactance, state.settings.frequency, state.pi);
    if (!element) {
        showError(session, cantBeDone);
        return;
    }
    startMessageLine(session.console);
    printEngineering(session.console, element->value);
    session.console.writeText(std::string(1, element->unit));
    waitForEnter(session);
}

void showLineLength(Session& session) {
    const CalculatorState& state = session.state;
    const auto length = shortedLineLength(state.x.reactance, state.settings, state.pi);
    if (!length) {
        showError(session, cantBeDone);
        return;
    }
    startMessageLine(session.console);
    session.console.writeText(" Length =");
    printEngineering(session.console, *length);
    session.console.writeText("mm");
    waitForEnter(session);
}
