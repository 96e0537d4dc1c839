#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "band/band.h"
#include "core/impedance_register.h"
#include "core/network_parts.h"

// A network put in front of the load of each point of a run (--network), or chosen for it from N's
// solutions at one point of the load file (--match).

// --match FREQ[:K]: N's solution K (from 1) for the load measured nearest FREQ.
struct MatchRequest {
    double frequency;  // hertz, as the F dialog takes it
    std::size_t solution;
};

// Reads FREQ[:K]; the reason where the text is none.
std::variant<MatchRequest, std::string> parseMatchRequest(std::string_view text);

// The network --match chose: N's solution at the point nearest the frequency asked for, with the Qs
// given and rounded to the parts chosen.
struct MatchedNetwork {
    LadderNetwork network;
    double frequency;  // hertz: of the point whose load it matches
};

// The network, or the reason it cannot be had: no load, a load that cannot be matched or is matched
// already, or fewer solutions than K.
std::variant<MatchedNetwork, std::string> matchedNetwork(const std::vector<BandPoint>& loads, const MatchRequest& request,
                                                         double z0, const PartsChoice& parts);

// The network in front of a load at a frequency; nothing where it cannot be worked out there, or the
// register is empty.
std::optional<NetworkInFront> networkAtPoint(const LadderNetwork& network, double frequency, const ImpedanceRegister& load,
                                             double z0);

// A register of the series form holding the network's input impedance.
ImpedanceRegister inputRegister(const NetworkInFront& network);
