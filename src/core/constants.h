#pragma once

// Thresholds of the calculator. Several are single-precision literals widened to double on purpose:
// the edges of the commands (which values are refused, clamped or held) depend on their exact values.

// Guards every division: a divisor or value smaller than this is replaced or refused
// (1.0000000036274937e-15 as a double).
constexpr double divisionFloor = 1e-15f;

// Magnitudes below this are shown and kept as 0 on the tape, and count as no reactance
// (9.999999974752427e-07 as a double).
constexpr double smallValueThreshold = 1e-6f;
