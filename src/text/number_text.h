#pragma once

#include <string>

// The text of a number as an operation label shows it: "-" or a blank, then up to 16 significant
// digits in fixed notation, or a mantissa with the exponent letter D for very large or small values.
std::string numberText(double value);
