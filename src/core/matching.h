#pragma once

#include <optional>
#include <vector>

#include "core/impedance_register.h"

// Read-outs of a load against a real reference impedance Z0, and the networks that match it to Z0.
// None of them changes a register.

// The reflection coefficient Gamma = (Z - Z0) / (Z + Z0) of a load R + jX.
struct Reflection {
    double magnitude;       // |Gamma|
    double angleDegrees;    // the angle of Gamma, -180 to 180; 0 for a perfect match
    double mismatchLossDb;  // -10 log10(1 - |Gamma|^2)
    double real;            // Gamma = real + j imaginary
    double imaginary;
};

// Nothing where the VSWR read-out has none (matchAgainst): a load that reflects everything, or squares
// beyond the double range.
std::optional<Reflection> reflectionAgainst(double resistance, double reactance, double referenceImpedance);

// The admittance Y = 1 / Z = G + jB of a register, in siemens.
struct Admittance {
    double conductance;  // G
    double susceptance;  // B
};

// In series form Y = (R - jX) / (R^2 + X^2); in parallel form G = 1 / R and B = -1 / X exactly. Nothing
// for 0 + j0 (the empty register too) and where a value leaves the double range.
std::optional<Admittance> admittanceOf(const ImpedanceRegister& z);

// One element of a lossless matching network: in series with what lies toward the load, or across it.
struct NetworkElement {
    enum class Place { series, shunt };
    Place place;
    double reactance;  // ohms: positive for an inductor, negative for a capacitor
};

// The elements of one network, from the load outward toward the source.
using MatchingNetwork = std::vector<NetworkElement>;

// The lossless L-networks of at most two elements that make a load R + jX look like Z0 from the source:
// first those whose element next to the load is in shunt (the other in series toward the source), then
// those whose element next to the load is in series (the other in shunt); within each, the solution of
// the positive square root first. An element that a solution does not need (its reactance, or for a
// shunt element its susceptance, below 1E-12 of the values it is made from) is left out, and a network
// that another gives already is given once. Empty when the load equals Z0. Nothing when no network
// exists: a resistance of 0 or below, or a value beyond the double range.
std::optional<std::vector<MatchingNetwork>> lNetworks(double resistance, double reactance, double referenceImpedance);
