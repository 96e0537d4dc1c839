#pragma once

#include "commands/command.h"

// The memory commands; each asks for the memory number with one key on the message line.

// M: X into memory n; any key but 1 to 9 cancels.
Question storeQuestion(const Settings&);
Reply storeMemory(CalculatorState& state, int memory);

// R: memory n pushed into X, Y taking the old X; any key but 1 to 9 cancels, and changes nothing.
Question recallQuestion(const Settings&);
Reply recallMemory(CalculatorState& state, int memory);

// ?: memory n shown as a register line; asks again until a key 1 to 9.
Question viewQuestion(const Settings&);
Reply viewMemory(CalculatorState& state, int memory);
