#pragma once

#include <string>
#include <string_view>

// True exactly for the one-character texts "0" to "9" and ".".
bool isDigitOrPoint(std::string_view text);

// True when the first character is a to z.
bool isLowerLetter(std::string_view text);

// The first character, a to z raised to A to Z, every other code unchanged; "" for the empty text.
std::string upperChar(std::string_view text);
