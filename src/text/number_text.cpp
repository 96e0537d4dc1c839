#include "text/number_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr int significantDigits = 16;

// Up to this many digits on either side of the point a number is written out in full.
constexpr int longestFixedSpan = 16;

}  // namespace

std::string numberText(double value) {
    if (std::isnan(value)) return " NAN";
    std::string text(1, value < 0 ? '-' : ' ');
    if (std::isinf(value)) return text + "INF";
    if (value == 0) return text + "0";

    // d.ddddddddddddddde+XX: glibc rounds the exact binary value to nearest.
    char expansion[32];
    std::snprintf(expansion, sizeof expansion, "%.*e", significantDigits - 1, std::fabs(value));
    std::string digits = std::string(1, expansion[0]) + std::string(expansion + 2, significantDigits - 1);
    digits.erase(digits.find_last_not_of('0') + 1);
    const int n = static_cast<int>(digits.size());
    // value = 0.d1...dn * 10^e
    const int e = std::atoi(expansion + significantDigits + 2) + 1;

    if (e <= longestFixedSpan && e - n >= -longestFixedSpan) {
        if (e >= n) return text + digits + std::string(e - n, '0');
        if (e > 0) return text + digits.substr(0, e) + "." + digits.substr(e);
        return text + "." + std::string(-e, '0') + digits;
    }

    text += digits.substr(0, 1);
    if (n > 1) text.append(".").append(digits, 1);
    char exponent[16];
    std::snprintf(exponent, sizeof exponent, "D%c%02d", e - 1 < 0 ? '-' : '+', std::abs(e - 1));
    return text + exponent;
}
