#pragma once

#include <array>
#include <string>
#include <string_view>

#include "core/calculator_state.h"

// True when every character is a digit or "."; the empty text passes.
bool isNumericField(std::string_view text);

// Fills the multipliers of the prefix letters "PpNnUumKkMGg" (index 1 to 12) and 1 at index 0.
void fillPrefixMultiplierTable(std::array<double, prefixCount>& table);

// Removes a prefix letter from the end of a non-empty field and returns its multiplier, or returns 1 and
// leaves the field as it is.
double takePrefixMultiplier(std::string& field, const std::array<double, prefixCount>& table);

// Reads a decimal number from the start of a typed text; see the rules in numeric_field.cpp. Never fails:
// a text without a number gives +0.
double textToNumber(std::string_view text);
