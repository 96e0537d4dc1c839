/*
 * Replaces the values of a ladder by standard ones, trying the mixes of lower and upper neighbours
 * and keeping the one that reflects least, and works out what a finished ladder does in front of a
 * load. Both rest on ladderResponse for the input impedance.
 */
#include "core/network_parts.h"

#include <cmath>
#include <cstddef>
#include <vector>

#include "core/extended_precision.h"

namespace {

// |Gamma| of an input impedance against Z0, which rises with the VSWR.
Extended reflectionMagnitude(const LadderResponse& input, double z0) {
    const Extended r = input.resistance;
    const Extended x = input.reactance;
    // For example, 100 + j0 against 50 gives 50 / 150, a third.
    return std::sqrt(((r - z0) * (r - z0) + x * x) / ((r + z0) * (r + z0) + x * x));
}

}  // namespace

std::optional<LadderNetwork> roundedNetwork(const LadderNetwork& network, ESeries series, double frequency,
                                            double loadResistance, double loadReactance, double z0) {
    std::vector<StandardNeighbours> choices;
    for (const LadderElement& element : network) {
        const auto neighbours = standardNeighbours(element.value, series);
        if (!neighbours) return std::nullopt;
        choices.push_back(*neighbours);
    }
    std::optional<LadderNetwork> best;
    Extended bestReflection = 0;
    // Bit i of a combination picks the upper neighbour of element i.
    const std::size_t combinations = std::size_t{1} << network.size();
    // The count doubles with each element (2 elements give 4 passes), so the network must have
    // fewer elements than size_t has bits.
    for (std::size_t combination = 0; combination < combinations; ++combination) {
        LadderNetwork candidate = network;
        bool repeated = false;
        for (std::size_t i = 0; i < candidate.size(); ++i) {
            const bool upper = (combination >> i) & 1;
            // A value that is already standard has the same neighbour twice; its upper pick would
            // only repeat the network tried with that bit clear.
            if (upper && choices[i].above == choices[i].below) repeated = true;
            candidate[i].value = upper ? choices[i].above : choices[i].below;
        }
        if (repeated) continue;
        const auto response = ladderResponse(candidate, frequency, loadResistance, loadReactance);
        if (!response) continue;
        const Extended reflection = reflectionMagnitude(*response, z0);
        // The strict comparison keeps the earlier combination on a tie, and testing best first
        // means the starting 0 is never compared against.
        if (!best || reflection < bestReflection) {
            best = std::move(candidate);
            bestReflection = reflection;
        }
    }
    return best;
}

std::optional<NetworkInFront> networkInFront(LadderNetwork network, double frequency, double loadResistance,
                                             double loadReactance, double z0) {
    const auto response = ladderResponse(network, frequency, loadResistance, loadReactance);
    if (!response) return std::nullopt;
    // The response is worked out before the network is moved from. A missing match does not fail
    // the whole: the response is still returned.
    return NetworkInFront{std::move(network), *response, matchAgainst(response->resistance, response->reactance, z0)};
}
