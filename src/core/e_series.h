#pragma once

#include <optional>
#include <span>
#include <string_view>

// The series of preferred values that parts are sold in, and a value's neighbours in them.

enum class ESeries { e6, e12, e24, e48, e96 };

// "E6", "E12", "E24", "E48" or "E96", as the user names them (upper case); nothing for any other name.
std::optional<ESeries> eSeriesNamed(std::string_view name);
std::string_view eSeriesName(ESeries series);

// The values of one decade as whole numbers: 10 to 82 for E6 to E24 (two digits), 100 to 976 for E48 and
// E96 (three digits), in rising order.
std::span<const int> eSeriesDigits(ESeries series);

// The standard values next to a value above 0: the highest at or below it and the lowest at or above it,
// the same one twice for a standard value (to 1E-9 of it). Nothing where the value is not above 0 or
// its neighbours leave the double range.
struct StandardNeighbours {
    double below;
    double above;
};
std::optional<StandardNeighbours> standardNeighbours(double value, ESeries series);
