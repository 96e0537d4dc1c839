#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/impedance_register.h"

// A run across a band: the keys run once for each point, each from a fresh session with F set to the
// point's frequency, and X set to the load measured there where one was.

// One point of the band.
struct BandPoint {
    double frequency;                          // hertz
    std::optional<ImpedanceRegister> load;     // X at the start, in series form, for a measured load
};

// A sweep as --sweep gives it: START:STOP:POINTS, with :log for logarithmic steps.
struct SweepRange {
    double start;  // hertz, as the F dialog takes them
    double stop;
    std::size_t points;  // 1 to sweepPointLimit
    bool logarithmic;
};

inline constexpr std::size_t sweepPointLimit = 100'000;

// Reads START:STOP:POINTS[:log]; the reason where the text is no sweep.
std::variant<SweepRange, std::string> parseSweep(std::string_view text);

// The frequency of point `index` (from 0) of a sweep: linear or logarithmic steps, START and STOP exactly
// at both ends.
double sweepFrequency(const SweepRange& sweep, std::size_t index);

// Every frequency of a sweep, in order.
std::vector<double> sweepFrequencies(const SweepRange& sweep);
