#pragma once

#include "core/matching.h"

// What a matching network is, besides what it matches.

// Which frequencies it passes: low-pass where every element passes the low ones (series inductors,
// shunt capacitors), high-pass where every one passes the high ones (series capacitors, shunt
// inductors), neither for a mix.
enum class PassBand { lowPass, highPass, neither };

struct NetworkCharacter {
    PassBand passBand;
    bool passesDc;   // direct current at the input reaches the load: no series capacitor, no shunt inductor
    double loadedQ;  // the highest |X| / R of the impedance looking toward the load, at the load and at each node
};

// The character of a lossless network of N in front of a load R + jX, R above 0.
NetworkCharacter characterOf(const MatchingNetwork& network, double loadResistance, double loadReactance);

// "low-pass", "high-pass" or "neither", as JSON and the screen name them.
const char* passBandName(PassBand passBand);
