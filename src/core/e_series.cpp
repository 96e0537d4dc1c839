#include "core/e_series.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "core/extended_precision.h"

namespace {

constexpr std::array e6 = {10, 15, 22, 33, 47, 68};
constexpr std::array e12 = {10, 12, 15, 18, 22, 27, 33, 39, 47, 56, 68, 82};
constexpr std::array e24 = {10, 11, 12, 13, 15, 16, 18, 20, 22, 24, 27, 30,
                            33, 36, 39, 43, 47, 51, 56, 62, 68, 75, 82, 91};
constexpr std::array e48 = {100, 105, 110, 115, 121, 127, 133, 140, 147, 154, 162, 169, 178, 187, 196, 205,
                            215, 226, 237, 249, 261, 274, 287, 301, 316, 332, 348, 365, 383, 402, 422, 442,
                            464, 487, 511, 536, 562, 590, 619, 649, 681, 715, 750, 787, 825, 866, 909, 953};
constexpr std::array e96 = {100, 102, 105, 107, 110, 113, 115, 118, 121, 124, 127, 130, 133, 137, 140, 143,
                            147, 150, 154, 158, 162, 165, 169, 174, 178, 182, 187, 191, 196, 200, 205, 210,
                            215, 221, 226, 232, 237, 243, 249, 255, 261, 267, 274, 280, 287, 294, 301, 309,
                            316, 324, 332, 340, 348, 357, 365, 374, 383, 392, 402, 412, 422, 432, 442, 453,
                            464, 475, 487, 499, 511, 523, 536, 549, 562, 576, 590, 604, 619, 634, 649, 665,
                            681, 698, 715, 732, 750, 768, 787, 806, 825, 845, 866, 887, 909, 931, 953, 976};

// A value within this fraction of a standard one is that value: the rest is rounding.
constexpr Extended sameValueFraction = 1e-9L;

struct Named {
    std::string_view name;
    ESeries series;
};
constexpr std::array names = {Named{"E6", ESeries::e6}, Named{"E12", ESeries::e12}, Named{"E24", ESeries::e24},
                              Named{"E48", ESeries::e48}, Named{"E96", ESeries::e96}};

// 10^k rounded once to the 64-bit mantissa.
Extended powerOfTen(int k) { return std::pow(Extended{10}, Extended(k)); }

}  // namespace

std::optional<ESeries> eSeriesNamed(std::string_view name) {
    for (const Named& named : names)
        if (named.name == name) return named.series;
    return std::nullopt;
}

std::string_view eSeriesName(ESeries series) {
    for (const Named& named : names)
        if (named.series == series) return named.name;
    return {};
}

std::span<const int> eSeriesDigits(ESeries series) {
    switch (series) {
    case ESeries::e6: return e6;
    case ESeries::e12: return e12;
    case ESeries::e24: return e24;
    case ESeries::e48: return e48;
    case ESeries::e96: break;
    }
    return e96;
}

std::optional<StandardNeighbours> standardNeighbours(double value, ESeries series) {
    if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
    const std::span<const int> digits = eSeriesDigits(series);
    const int first = digits.front();  // 10 or 100: the digits are the value times 10^(1 - decade) or 10^(2 - decade)
    // The decade whose digits, scaled, hold the value between the first and ten times the first.
    int decade = static_cast<int>(std::floor(std::log10(Extended{value})));
    const int shift = first == 10 ? 1 : 2;
    Extended scaled = value * powerOfTen(shift - decade);
    if (scaled < first) scaled *= 10, --decade;
    if (scaled >= 10 * first) scaled /= 10, ++decade;
    // The last standard value at or below the scaled value, and the next one (the next decade's first
    // after the last), each taken as the value itself within rounding.
    std::size_t below = 0;
    while (below + 1 < digits.size() && digits[below + 1] <= scaled * (1 + sameValueFraction)) ++below;
    const Extended low = digits[below];
    const Extended high = below + 1 < digits.size() ? Extended(digits[below + 1]) : Extended(10 * first);
    // Read back from its digits, so that a standard value is the double nearest to it, as typed.
    const auto stored = [&](Extended d) {
        char text[32];
        std::snprintf(text, sizeof text, "%de%d", static_cast<int>(d), decade - shift);
        return std::strtod(text, nullptr);
    };
    StandardNeighbours neighbours{stored(low), stored(high)};
    if (std::fabs(scaled - low) <= sameValueFraction * low) neighbours.above = neighbours.below;
    else if (std::fabs(scaled - high) <= sameValueFraction * high) neighbours.below = neighbours.above;
    if (!allFinite({neighbours.below, neighbours.above}) || neighbours.below <= 0) return std::nullopt;
    return neighbours;
}
