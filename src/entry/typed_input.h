#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

// The rules of typed input: single characters, numbers with their prefix letters, and the answers of
// dialogs. Texts are code-page-437 bytes as the console takes them, without control characters. None of
// the rules reports an error; callers decide what an unsuitable text means.

// True exactly for "0" to "9" and ".", the keys that start an impedance entry.
constexpr bool isDigitOrPoint(char c) { return (c >= '0' && c <= '9') || c == '.'; }

// True for a to z.
constexpr bool isLowerLetter(char c) { return c >= 'a' && c <= 'z'; }

// a to z raised to A to Z; every other code unchanged.
constexpr char upperChar(char c) { return isLowerLetter(c) ? static_cast<char>(c - 32) : c; }

// True when every character is a digit or "."; the empty text passes.
bool isNumericField(std::string_view text);

// The prefix letters of a typed number and, at the same place in the table below, their multipliers.
// Case matters for m (milli) and M (mega) only.
inline constexpr std::string_view prefixLetters = "PpNnUumKkMGg";
inline constexpr std::array<double, 12> prefixMultipliers = {1e-12, 1e-12, 1e-9, 1e-9, 1e-6, 1e-6,
                                                             1e-3,  1e3,   1e3,  1e6,  1e9,  1e9};
static_assert(prefixLetters.size() == prefixMultipliers.size());

// Removes a prefix letter from the end of a field and returns its multiplier, or returns 1 and leaves the
// field as it is.
double takePrefixMultiplier(std::string& field);

// Reads a decimal number from the start of a typed text; see the rules in typed_input.cpp. Never fails:
// a text without a number gives +0.
double textToNumber(std::string_view text);

// The one answer a line typed into a dialog holds: the line without its leading blanks and trailing
// spaces, up to a comma, or the text inside double quotes (blanks and commas included, the closing quote
// optional). Nothing when the line holds more than one answer: a comma outside quotes, or text behind the
// closing quote.
std::optional<std::string> takeAnswer(std::string_view line);
