#pragma once

#include <optional>
#include <vector>

#include "core/matching.h"

// A ladder of elements in front of a load, each in series with what lies toward the load or across it,
// each an inductor, a capacitor or a resistor, with a finite Q or none; and what it does at a frequency.

enum class Component { inductor, capacitor, resistor };

// The letter that names a component, as --network and JSON write it: "L", "C" or "R".
const char* componentLetter(Component component);

struct LadderElement {
    NetworkElement::Place place;
    Component component;
    double value;             // henries, farads or ohms, above 0
    std::optional<double> q;  // of an inductor or capacitor: a series loss resistance |X| / Q; none is lossless
    friend bool operator==(const LadderElement&, const LadderElement&) = default;
};

// The elements from the load outward toward the source.
using LadderNetwork = std::vector<LadderElement>;

// The Q given to every inductor and every capacitor that has none of its own; none leaves them lossless.
struct ElementQs {
    std::optional<double> inductor;
    std::optional<double> capacitor;
};

// The network with the Qs of `qs` given to its inductors and capacitors that have none.
LadderNetwork withQs(LadderNetwork network, const ElementQs& qs);

// The network at a frequency in front of a load R + jX.
struct LadderResponse {
    double resistance;  // ohms: the input impedance, in series form
    double reactance;
    // The power into the network over the power reaching the load, in dB (0 for a lossless network);
    // none for a load without resistance, which takes no power.
    std::optional<double> powerLossDb;
};

// Walks the ladder from the load outward with the voltage and current of each node. Nothing when the
// input impedance leaves the double range, a capacitor meets a frequency of 0, or a shunt element shorts the line.
std::optional<LadderResponse> ladderResponse(const LadderNetwork& network, double frequency, double loadResistance,
                                             double loadReactance);

// The lossless network of N (each reactance as its inductor or capacitor at the frequency) with the Qs
// given; nothing when an element's value leaves the double range.
std::optional<LadderNetwork> ladderOf(const MatchingNetwork& network, double frequency, const ElementQs& qs);
