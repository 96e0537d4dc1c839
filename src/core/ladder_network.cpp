#include "core/ladder_network.h"

#include <cmath>
#include <complex>
#include <numbers>

#include "core/derived_quantities.h"
#include "core/extended_precision.h"

const char* componentLetter(Component component) {
    switch (component) {
    case Component::inductor: return "L";
    case Component::capacitor: return "C";
    case Component::resistor: break;
    }
    return "R";
}

namespace {

using ExtendedComplex = std::complex<Extended>;

// The nodes' voltages and currents are held in the wider range of long double; only what is stored must
// fit a double.
bool isFinite(const ExtendedComplex& z) { return std::isfinite(z.real()) && std::isfinite(z.imag()); }

Extended reactanceOf(const LadderElement& element, Extended frequency) {
    const Extended omega = 2 * std::numbers::pi_v<Extended> * frequency;
    switch (element.component) {
    case Component::inductor: return omega * element.value;
    case Component::capacitor: return -1 / (omega * element.value);
    case Component::resistor: break;
    }
    return 0;
}

std::optional<ExtendedComplex> impedanceOf(const LadderElement& element, double frequency) {
    if (element.component == Component::resistor) return ExtendedComplex{element.value, 0};
    if (element.component == Component::capacitor && frequency == 0) return std::nullopt;
    const Extended x = reactanceOf(element, frequency);
    const Extended loss = element.q ? std::fabs(x) / *element.q : 0;
    const ExtendedComplex z{loss, x};
    if (!isFinite(z)) return std::nullopt;
    return z;
}

}  // namespace

LadderNetwork withQs(LadderNetwork network, const ElementQs& qs) {
    for (LadderElement& element : network) {
        if (element.q) continue;
        if (element.component == Component::inductor) element.q = qs.inductor;
        if (element.component == Component::capacitor) element.q = qs.capacitor;
    }
    return network;
}


std::optional<LadderResponse> ladderResponse(const LadderNetwork& network, double frequency, double loadResistance,
                                             double loadReactance) {
    // The current into the load is 1 A: its voltage is the load's impedance. A series element adds its
    // voltage drop, a shunt element its current. The power lost is summed element by element (|I|^2 R in
    // series, |V|^2 Re(1/Z) in shunt), so that a lossless network loses exactly 0 dB and none loses less.
    ExtendedComplex current{1, 0};
    ExtendedComplex voltage{loadResistance, loadReactance};
    Extended dissipated = 0;
    for (const LadderElement& element : network) {
        const auto z = impedanceOf(element, frequency);
        if (!z) return std::nullopt;
        if (element.place == NetworkElement::Place::series) {
            dissipated += std::norm(current) * z->real();
            voltage += current * *z;
        } else {
            if (*z == ExtendedComplex{}) return std::nullopt;
            dissipated += std::norm(voltage) * z->real() / std::norm(*z);
            current += voltage / *z;
        }
        if (!isFinite(voltage) || !isFinite(current)) return std::nullopt;
    }
    if (current == ExtendedComplex{}) return std::nullopt;
    const ExtendedComplex input = voltage / current;
    LadderResponse response{static_cast<double>(input.real()), static_cast<double>(input.imag()), std::nullopt};
    if (!allFinite({response.resistance, response.reactance})) return std::nullopt;
    if (loadResistance > 0) {
        const Extended delivered = loadResistance;  // |1 A|^2 R
        const double loss = static_cast<double>(10 / std::numbers::ln10_v<Extended> * std::log1p(dissipated / delivered));
        if (std::isfinite(loss)) response.powerLossDb = loss;
    }
    return response;
}

std::optional<LadderNetwork> ladderOf(const MatchingNetwork& network, double frequency, const ElementQs& qs) {
    LadderNetwork ladder;
    for (const NetworkElement& element : network) {
        const auto component = equivalentElement(element.reactance, frequency);
        if (!component) return std::nullopt;
        ladder.push_back({element.place, component->unit == 'F' ? Component::capacitor : Component::inductor,
                          component->value, std::nullopt});
    }
    return withQs(std::move(ladder), qs);
}
