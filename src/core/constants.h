#pragma once

#include <numbers>

// The constants of the calculator. Several thresholds are single-precision literals widened to double on
// purpose: the edges of the commands (which values are refused, clamped or held) depend on their exact
// values, given beside each.

// The double nearest to pi, as 4 atan(1) gives it.
inline constexpr double pi = std::numbers::pi;

// Guards every division: a divisor or value smaller than this is replaced or refused
// (1.0000000036274937e-15).
inline constexpr double divisionFloor = 1e-15f;

// 1E-6 (9.999999974752427e-07): a magnitude below it counts as none. The tape shows and keeps such a
// resistance or reactance as 0, the element read-out takes such a reactance as no reactance, and a line
// length within it above a whole number of half wavelengths, or of an odd number of quarter wavelengths,
// counts as that length.
inline constexpr double negligibleMagnitude = 1e-6f;

// Ceilings that hold each read-out within its display field.
inline constexpr double qualityFactorCeiling = 999.9f;  // 999.9000244140625
inline constexpr double vswrCeiling = 99.99f;           // 99.98999786376953
inline constexpr double returnLossCeiling = 99.9f;      // 99.9000015258789 dB

// The speed of light in millimetres per second (299800002560), and half of it as the shorted-line read-out
// writes it (149900001280).
inline constexpr double lightSpeedMmPerSecond = 2.998e11f;
inline constexpr double halfLightSpeedMmPerSecond = 1.499e11f;
