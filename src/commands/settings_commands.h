#pragma once

#include "commands/command.h"

// The F, Z and V commands: a one-line dialog on the message line that shows the setting and asks for a
// new value, asking again after an unsuitable answer; each tells the new value when the answer changed
// it.

// Frequency in hertz; a trailing K, M or G (either case) scales the number by 1E3, 1E6 or 1E9. A frequency
// that the status line has no room for (1000 GHz or more) is asked for again with the bell.
Question frequencyQuestion(const Settings& settings);
Reply setFrequency(CalculatorState& state, const std::string& answer);

// Characteristic impedance Z0 in ohms, from 1 up to below 9999.5.
Question z0Question(const Settings& settings);
Reply setZ0(CalculatorState& state, const std::string& answer);

// Velocity factor of the transmission line, from 0.01 to 1.
Question velocityFactorQuestion(const Settings& settings);
Reply setVelocityFactor(CalculatorState& state, const std::string& answer);
