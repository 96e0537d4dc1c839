#pragma once

#include <string_view>

#include "commands/command.h"

// The impedance entry and the commands that work on X and Y. Each either changes the registers, and a tape
// block follows, or changes nothing; a result beyond the double range is refused with "Can't be done".

// An impedance entry: the whole line typed at the prompt, its first key included, pushed onto the
// register stack as the impedance it gives, or refused with the reason.
CommandResult enterImpedance(CalculatorState& state, std::string_view line);

// E: X and Y exchanged.
Reply exchangeCommand(CalculatorState& state);

// S: X to series form; nothing when it is in series form already.
Reply toSeries(CalculatorState& state);

// P: X to parallel form; nothing when it is in parallel form already.
Reply toParallel(CalculatorState& state);

// J: X conjugated.
Reply conjugateX(CalculatorState& state);

// +: X and Y in series into X, Y left empty; "Can't be done" when either is empty.
Reply addSeries(CalculatorState& state);

// &: X and Y in parallel into X, Y left empty; "Can't be done" when either is empty.
Reply addParallel(CalculatorState& state);

// * and /: X scaled by the factor asked for, which the tape block's label shows; a factor of 0 changes
// nothing.
Question multiplyQuestion(const Settings&);
Reply multiplyX(CalculatorState& state, double factor);
Question divideQuestion(const Settings&);
Reply divideX(CalculatorState& state, double factor);

// T: the length asked for of lossless line of impedance Z0 added in series with X, X being the load at
// its far end. A whole number of half wavelengths changes nothing.
Question lengthQuestion(const Settings&);
Reply addTransmissionLine(CalculatorState& state, double length);

// The key of a solution's number on N's read-out: X becomes the input impedance of that solution's
// network as built (rounded where parts are chosen) in front of the old X, Y the old X; the tape block
// is labelled N and the number, "N1".
CommandResult applyMatchingSolution(CalculatorState& state, const MatchingReadout& readout, std::size_t index);
