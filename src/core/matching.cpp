#include "core/matching.h"

#include <algorithm>
#include <cmath>

#include "core/constants.h"
#include "core/derived_quantities.h"
#include "core/extended_precision.h"

namespace {

// Below this fraction of the values a difference is made from, it is rounding, not an element.
constexpr long double negligibleFraction = 1e-12L;

bool isNegligible(long double value, long double madeFrom) { return std::fabs(value) <= negligibleFraction * madeFrom; }

// The network of the two elements in their order from the load, leaving out those not needed. Nothing
// when an element's reactance leaves the double range.
std::optional<MatchingNetwork> networkOf(std::initializer_list<std::pair<NetworkElement::Place, long double>> elements) {
    MatchingNetwork network;
    for (const auto& [place, reactance] : elements) {
        if (reactance == 0) continue;
        const double stored = static_cast<double>(reactance);
        if (!std::isfinite(stored)) return std::nullopt;
        network.push_back({place, stored});
    }
    return network;
}

// The same elements in the same places, to the precision of the calculation: the two topologies meet in
// the networks of one element, each with its own rounding.
bool sameNetwork(const MatchingNetwork& a, const MatchingNetwork& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const NetworkElement& x, const NetworkElement& y) {
        return x.place == y.place &&
               isNegligible(Extended{x.reactance} - y.reactance, std::max(std::fabs(x.reactance), std::fabs(y.reactance)));
    });
}

// The room under a square root: a negative one that is only rounding is none.
Extended roomOf(Extended room, Extended madeFrom) { return isNegligible(room, madeFrom) ? 0 : room; }

using Place = NetworkElement::Place;

}  // namespace

std::optional<Reflection> reflectionAgainst(double resistance, double reactance, double referenceImpedance) {
    const auto match = matchAgainst(resistance, reactance, referenceImpedance);
    if (!match) return std::nullopt;
    // Gamma = (R^2 + X^2 - Z0^2 + j 2 X Z0) / |Z + Z0|^2: the angle is that of the numerator.
    const Extended r = resistance;
    const Extended x = reactance;
    const Extended z0 = referenceImpedance;
    Extended a = r - z0;
    a = a * a + x * x;
    Extended b = r + z0;
    b = b * b + x * x;
    const Extended magnitude = std::sqrt(a / b);
    // A reactance of -0 is none: a load below Z0 is at 180 degrees, not -180. The real part of the
    // numerator as (R - Z0)(R + Z0) + X^2 keeps a small X where R is Z0.
    const Extended numeratorReal = (r - z0) * (r + z0) + x * x;
    const Extended numeratorImaginary = x == 0 ? 0 : 2 * x * z0;
    const Extended angle = std::atan2(numeratorImaginary, numeratorReal) * 180 / std::numbers::pi_v<Extended>;
    // Each form keeps its digits where the other loses them: log(1 - |Gamma|^2) from |Gamma|^2 near a
    // match, and from 1 - |Gamma|^2 = 4 R Z0 / |Z + Z0|^2 where |Gamma| is near 1.
    const Extended squaredMagnitude = a / b;
    const Extended loss = (squaredMagnitude < 0.5L ? -10 * std::log1p(-squaredMagnitude) / std::log(10.0L)
                                                   : -10 * std::log10(4 * r * z0 / b)) +
                          0;  // + 0: a perfect match loses 0, not -0
    const Extended real = numeratorReal / b + 0;
    const Extended imaginary = numeratorImaginary / b;
    const Reflection reflection{static_cast<double>(magnitude), static_cast<double>(angle), static_cast<double>(loss),
                                static_cast<double>(real), static_cast<double>(imaginary)};
    if (!allFinite({reflection.magnitude, reflection.angleDegrees, reflection.mismatchLossDb, reflection.real,
                    reflection.imaginary}))
        return std::nullopt;
    return reflection;
}

std::optional<Admittance> admittanceOf(const ImpedanceRegister& z) {
    Admittance y{};
    if (isParallel(z)) {
        if (z.resistance == 0 || z.reactance == 0) return std::nullopt;
        y = {static_cast<double>(1 / Extended{z.resistance}), static_cast<double>(-1 / Extended{z.reactance})};
    } else {
        const Extended r = z.resistance;
        const Extended x = z.reactance;
        const Extended squared = r * r + x * x;
        if (squared == 0) return std::nullopt;
        y = {static_cast<double>(r / squared), static_cast<double>(-x / squared)};
    }
    if (!allFinite({y.conductance, y.susceptance})) return std::nullopt;
    return y;
}

std::optional<std::vector<MatchingNetwork>> lNetworks(double resistance, double reactance, double referenceImpedance) {
    if (!(resistance > 0) || !std::isfinite(resistance) || !std::isfinite(reactance)) return std::nullopt;
    if (resistance == referenceImpedance && reactance == 0) return std::vector<MatchingNetwork>{};
    const Extended r = resistance;
    const Extended x = reactance;
    const Extended z0 = referenceImpedance;
    std::vector<MatchingNetwork> networks;
    const auto add = [&networks](std::optional<MatchingNetwork> network) {
        if (!network) return false;
        if (std::none_of(networks.begin(), networks.end(),
                         [&network](const MatchingNetwork& kept) { return sameNetwork(kept, *network); }))
            networks.push_back(std::move(*network));
        return true;
    };

    // The shunt element next to the load: Y = G + jB_L, the shunt brings the susceptance to B' with
    // G / (G^2 + B'^2) = Z0, and the series element takes away the reactance that is left, B' Z0 / G.
    // The squares of any two doubles are held by the extended range, so a load of any size has its
    // networks wherever their elements can be held. The room G / Z0 - G^2 is worked out as
    // G (R (R - Z0) + X^2) / (Z0 |Z|^2), which holds no difference of near equals where R is Z0.
    const Extended squared = r * r + x * x;
    const Extended g = r / squared;
    const Extended loadSusceptance = -x / squared;
    const Extended shuntRoom = roomOf(g * (r * (r - z0) + x * x) / (z0 * squared), g / z0);
    if (shuntRoom >= 0) {
        for (const Extended root : {std::sqrt(shuntRoom), -std::sqrt(shuntRoom)}) {
            Extended shunt = root - loadSusceptance;
            if (isNegligible(shunt, std::max(std::fabs(root), std::fabs(loadSusceptance)))) shunt = 0;
            const Extended series = root * z0 / g;
            if (!add(networkOf({{Place::shunt, shunt == 0 ? 0 : -1 / shunt}, {Place::series, series}})))
                return std::nullopt;
        }
    }

    // The series element next to the load: it brings the reactance to X' with R / (R^2 + X'^2) = 1 / Z0,
    // and the shunt element takes away the susceptance that is left, X' / (R Z0).
    const Extended seriesRoom = roomOf(r * z0 - r * r, r * z0);
    if (seriesRoom >= 0) {
        for (const Extended root : {std::sqrt(seriesRoom), -std::sqrt(seriesRoom)}) {
            Extended series = root - x;
            if (isNegligible(series, std::max(std::fabs(root), std::fabs(x)))) series = 0;
            const Extended shunt = root == 0 ? 0 : -r * z0 / root;
            if (!add(networkOf({{Place::series, series}, {Place::shunt, shunt}}))) return std::nullopt;
        }
    }
    // Every network left out all its elements: the load is Z0 to the precision of the calculation.
    if (std::all_of(networks.begin(), networks.end(), [](const MatchingNetwork& n) { return n.empty(); }))
        return std::vector<MatchingNetwork>{};
    std::erase_if(networks, [](const MatchingNetwork& n) { return n.empty(); });
    return networks;
}
