#pragma once

#include <array>
#include <string>

#include "core/impedance_register.h"

// The three settings that the conversions read; each starts at a fixed default on every run.
struct Settings {
    double frequency = 1;       // Hz
    double z0 = 50;             // ohms, characteristic impedance of the line and reference for VSWR
    double velocityFactor = 1;  // ratio of the speed on the line to the speed of light
};

constexpr int memoryCount = 9;
constexpr int prefixCount = 13;
constexpr int firstPromptRow = 23;

// Everything the calculator knows, in one record owned by the main loop for the whole run.
struct CalculatorState {
    ImpedanceRegister x;     // operand of every single-register command and place of every result
    ImpedanceRegister y;     // second operand of + and &; takes the old X on every push
    ImpedanceRegister work;  // staging register: typed entries, recalled memories, the tape's copies
    std::array<ImpedanceRegister, memoryCount> memories{};  // memory 1 to 9 at index 0 to 8
    Settings settings;
    double pi = 0;  // 4 atan(1), set at start
    // Multipliers of the prefix letters "PpNnUumKkMGg" at index 1 to 12; index 0 is 1 (no prefix).
    std::array<double, prefixCount> prefixMultipliers{};

    // Front-end fields, driven by the main loop and the screen view.
    std::string operationLabel;  // shown in bright white on the Y row of the next tape block
    std::string messageText;     // what showError shows
    std::string answerKey;       // the key that ended the last waitForEnter or showError
    bool redisplay = false;      // when still set after an entry or a register command: draw a tape block
    int promptRow = firstPromptRow;  // row on which the next tape block starts
};

// Sets pi and the settings to their start values; registers and memories are already empty.
void resetCalculator(CalculatorState& state);

// Y takes X, X takes the work register; the old Y is lost and the work register keeps its value.
void pushWork(CalculatorState& state);

// Swaps X and Y, form codes included: the E command and a step of + and &.
void exchangeXY(CalculatorState& state);
