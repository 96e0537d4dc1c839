/*
 * Sorts a matching network by pass band and finds its loaded Q in one walk from the load toward
 * the source, carrying the impedance from element to element.
 */
#include "core/network_character.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "core/extended_precision.h"

NetworkCharacter characterOf(const MatchingNetwork& network, double loadResistance, double loadReactance) {
    using Place = NetworkElement::Place;
    bool allLow = true;
    bool allHigh = true;
    std::complex<Extended> z{loadResistance, loadReactance};
    const auto nodeQ = [&z] { return std::fabs(z.imag()) / z.real(); };
    Extended loadedQ = nodeQ();
    for (const NetworkElement& element : network) {
        const bool inductor = element.reactance > 0;
        // True for a series inductor (both sides true) and a shunt capacitor (both false).
        const bool passesLow = (element.place == Place::series) == inductor;
        allLow = allLow && passesLow;
        allHigh = allHigh && !passesLow;
        const std::complex<Extended> jx{0, element.reactance};
        z = element.place == Place::series ? z + jx : z * jx / (z + jx);
        // A 10 ohm load with +20 in series gives 10 + j20, Q 2; -25 in shunt then gives 50 + j0, Q
        // 0, and 2 stays.
        loadedQ = std::max(loadedQ, nodeQ());
    }
    // With no elements both flags are still true, so an empty network reads as low-pass.
    const PassBand passBand = allLow ? PassBand::lowPass : allHigh ? PassBand::highPass : PassBand::neither;
    return {passBand, allLow, static_cast<double>(loadedQ)};
}

const char* passBandName(PassBand passBand) {
    switch (passBand) {
    case PassBand::lowPass: return "low-pass";
    case PassBand::highPass: return "high-pass";
    case PassBand::neither: break;
    }
    return "neither";
}
