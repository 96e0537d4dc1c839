#pragma once

#include <optional>

#include "core/derived_quantities.h"
#include "core/e_series.h"
#include "core/ladder_network.h"
#include "core/parts_choice.h"


// A network built of parts that can be bought: each element at one of its standard neighbours in a
// series, of all such combinations the one whose input impedance in front of the load is nearest to Z0
// (the lowest VSWR at the frequency; the first such, taking each element's lower neighbour first, on a
// tie). Each element keeps its place, kind and Q. Nothing when an element has no neighbours or no
// combination can be worked out at the frequency.
std::optional<LadderNetwork> roundedNetwork(const LadderNetwork& network, ESeries series, double frequency,
                                            double loadResistance, double loadReactance, double z0);

// A network built, in front of a load at a frequency: what it gives and how well that matches Z0.
struct NetworkInFront {
    LadderNetwork network;
    LadderResponse response;            // the input impedance and the power lost in the network
    std::optional<MatchReading> match;  // of the input impedance against Z0; none where it reflects everything
};

// Nothing where the network cannot be worked out at the frequency (ladderResponse).
std::optional<NetworkInFront> networkInFront(LadderNetwork network, double frequency, double loadResistance,
                                             double loadReactance, double z0);
