#include "text/fixed_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <limits>

#include "console/glyphs.h"

namespace {

// ---------------------------------------------------------------------------------------------------
// Decimal digits of a number
// ---------------------------------------------------------------------------------------------------

constexpr int significantDigits = 16;

// A double's exact decimal expansion has at most 767 significant digits; printing more than that
// leaves nothing to round, so the digits below are the true ones.
constexpr int exactExpansionDigits = 780;

// Digits printed on the quick path: correctly rounded, so they differ from the exact expansion by at
// most half a unit in their last place.
constexpr int quickDigits = 25;

// magnitude = 0.digits × 10^exponent: the leading digits as printed (25 of them on the quick path, 780
// for the exact expansion), or, once rounded half up, the 16 significant ones.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

// Adds one in the last place of a digit string, with carry; "999" becomes "1000".
void incrementLastDigit(std::string& digits) {
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return;
        }
        *it = '0';
    }
    digits.insert(digits.begin(), '1');
}

// The leading significant digits of a magnitude as printed with `count` of them, and its exponent
// (magnitude = 0.digits × 10^exponent).
Decimal printedDigits(double magnitude, int count) {
    char text[exactExpansionDigits + 16];
    const char* end = std::to_chars(text, text + sizeof text, magnitude, std::chars_format::scientific, count - 1).ptr;
    const char* exponentLetter = std::find(static_cast<const char*>(text), end, 'e');
    int exponent = 0;
    std::from_chars(exponentLetter + (exponentLetter[1] == '+' ? 2 : 1), end, exponent);
    std::string digits(1, text[0]);
    digits.append(text + 2, static_cast<std::size_t>(exponentLetter - (text + 2)));
    return Decimal{digits, exponent + 1};
}

// For a finite magnitude greater than 0. Half up looks only at the 17th digit of the exact expansion.
// Twenty-five correctly rounded digits give that digit, unless they read 5 and eight zeros from the
// 17th on: the exact expansion may then lie just below, with 4 and nines there. (A carry into any other
// 17th digit does not change the rounding to 16.) Only that case pays for the exact expansion.
Decimal roundedToSignificant(double magnitude) {
    Decimal printed = printedDigits(magnitude, quickDigits);
    if (printed.digits.compare(significantDigits, std::string::npos, "500000000") == 0)
        printed = printedDigits(magnitude, exactExpansionDigits);
    const bool roundUp = printed.digits[significantDigits] >= '5';
    Decimal result{printed.digits.substr(0, significantDigits), printed.exponent};
    if (roundUp) {
        incrementLastDigit(result.digits);
        if (result.digits.size() > significantDigits) {
            result.digits.pop_back();
            ++result.exponent;
        }
    }
    return result;
}

// The value rounded to a number of decimal places by the first dropped digit only, split at the point.
struct FixedDigits {
    std::string integer;   // no leading zeros; empty when the value is below 1
    std::string fraction;  // exactly as many digits as places
};

FixedDigits roundedToPlaces(const Decimal& value, int places) {
    // The digits at or above the last kept place, as one integer.
    std::string kept;
    const int keptCount = value.exponent + places;
    const int digitCount = static_cast<int>(value.digits.size());
    if (value.digits.empty() || keptCount < 0) {
        kept = "0";
    } else if (keptCount == 0) {
        kept = value.digits[0] >= '5' ? '1' : '0';
    } else if (keptCount >= digitCount) {
        kept = value.digits + std::string(keptCount - digitCount, '0');
    } else {
        kept = value.digits.substr(0, keptCount);
        if (value.digits[keptCount] >= '5') incrementLastDigit(kept);
    }

    if (static_cast<int>(kept.size()) < places + 1) kept.insert(0, places + 1 - kept.size(), '0');
    FixedDigits result{kept.substr(0, kept.size() - places), kept.substr(kept.size() - places)};
    result.integer.erase(0, result.integer.find_first_not_of('0'));
    return result;
}

// ---------------------------------------------------------------------------------------------------
// Number fields
// ---------------------------------------------------------------------------------------------------

// Overflow by more than this many positions switches to the exponential form.
constexpr int widestPlainOverflow = 4;

struct NumberField {
    bool signPosition = false;  // the field starts with "+"
    int positions = 0;          // positions before the point, the sign position included
    bool hasPoint = false;
    int places = 0;             // digit positions after the point
};

// Blanks, the sign, the integer digits (or a "0" when there is room and none), the point and decimals.
std::string laidOut(const std::string& sign, const FixedDigits& number, const NumberField& field) {
    int spare = field.positions - static_cast<int>(sign.size() + number.integer.size());
    spare = std::max(spare, 0);
    const bool leadingZero = number.integer.empty() && spare > 0;
    std::string text(spare - (leadingZero ? 1 : 0), ' ');
    text += sign;
    if (leadingZero) text += '0';
    text += number.integer;
    if (field.hasPoint) text += "." + number.fraction;
    return text;
}

// "%", then a mantissa with one digit fewer than the field has positions, "D" and a signed exponent.
// A mantissa that rounds up to the next power of ten keeps its exponent and fills the positions:
// 99999999.6 in "###.###" is %100.000D+06.
std::string exponentialOverflow(const std::string& sign, Decimal value, const NumberField& field) {
    const int integerDigits = std::max(field.positions - 1, 1);
    const int exponent = value.exponent - integerDigits;
    value.exponent = integerDigits;
    const FixedDigits mantissa = roundedToPlaces(value, field.places);
    char exponentText[16];
    std::snprintf(exponentText, sizeof exponentText, "D%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return std::string("%").append(laidOut(sign, mantissa, field)).append(exponentText);
}

std::string formattedNumber(double value, const NumberField& field) {
    const bool negative = value < 0;
    const std::string sign = negative ? "-" : field.signPosition ? "+" : "";
    if (std::isnan(value)) return "%NAN";
    if (std::isinf(value)) return "%" + sign + "INF";

    const Decimal digits = value == 0 ? Decimal{} : roundedToSignificant(std::fabs(value));
    const FixedDigits number = roundedToPlaces(digits, field.places);
    const int excess = static_cast<int>(sign.size() + number.integer.size()) - field.positions;
    if (excess <= 0) return laidOut(sign, number, field);
    if (excess <= widestPlainOverflow) {
        return "%" + sign + number.integer + (field.hasPoint ? "." + number.fraction : "");
    }
    return exponentialOverflow(sign, digits, field);
}

// Reads the number field starting at pattern[at] ("+" or "#") and moves at behind it.
NumberField readNumberField(std::string_view pattern, std::size_t& at) {
    NumberField field;
    const auto countHashes = [&] {
        int count = 0;
        for (; at < pattern.size() && pattern[at] == '#'; ++at) ++count;
        return count;
    };
    if (pattern[at] == '+') {
        field.signPosition = true;
        ++field.positions;
        ++at;
    }
    field.positions += countHashes();
    if (at < pattern.size() && pattern[at] == '.') {
        field.hasPoint = true;
        ++at;
        field.places = countHashes();
    }
    return field;
}

// ---------------------------------------------------------------------------------------------------
// Engineering display
// ---------------------------------------------------------------------------------------------------

// 1.000001 in single precision. It stretches the logarithm away from 0: a value just below a power of
// 1000 takes the larger prefix (999.995 is shown as 1.000k), and 0.001 takes the smaller one
// (%1000.000 micro).
constexpr long double prefixExponentFactor = 1.000001f;

struct PrefixRow {
    int lowestExponent;  // rows run from G down to p; a value takes the first row it reaches
    const char* prefix;
    long double scale;
    bool divides;        // the number written is the value divided by the scale, else multiplied
};

// The pico scale is 1E12 held in single precision, 999999995904, not the exact power of ten.
constexpr PrefixRow prefixRows[] = {
    {9, "G", 1e9L, true},   {6, "M", 1e6L, true},        {3, "k", 1000, true},
    {0, " ", 1, false},     {-3, "m", 1000, false},      {-6, glyph::micro, 1e6L, false},
    {-9, "n", 1e9L, false}, {std::numeric_limits<int>::min(), "p", 1e12f, false},
};

}  // namespace

namespace {

std::string formatTemplateNow(std::string_view pattern, std::initializer_list<TemplateItem> items) {
    std::string text;
    auto item = items.begin();
    std::size_t at = 0;
    while (at < pattern.size()) {
        const char c = pattern[at];
        if (c == '&') {
            if (item == items.end() || !std::holds_alternative<std::string>(*item)) break;
            text += std::get<std::string>(*item++);
            ++at;
        } else if (c == '#' || (c == '+' && at + 1 < pattern.size() && pattern[at + 1] == '#')) {
            if (item == items.end() || !std::holds_alternative<double>(*item)) break;
            const NumberField field = readNumberField(pattern, at);
            text += formattedNumber(std::get<double>(*item++), field);
        } else {
            text += c;
            ++at;
        }
    }
    return text;
}

// A text laid out lately for a template and one number: the screen, the tape log and JSON lay out the
// same line one after the other, and the status line is drawn again and again with the same settings.
struct KeptLayout {
    std::string pattern;
    std::uint64_t bits = 0;
    std::string text;
};

std::uint64_t bitsOf(double value) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// Where a text kept for a number's bits (and `more`, a hash of what else it was laid out with) lives.
constexpr std::size_t keptTexts = 16;
std::size_t keptSlot(std::uint64_t bits, std::size_t more = 0) {
    return (more ^ bits ^ (bits >> 29) ^ (bits >> 47)) % keptTexts;
}

}  // namespace

std::string formatTemplate(std::string_view pattern, std::initializer_list<TemplateItem> items) {
    if (items.size() != 1 || !std::holds_alternative<double>(*items.begin())) return formatTemplateNow(pattern, items);
    thread_local std::array<KeptLayout, keptTexts> kept{};
    const std::uint64_t bits = bitsOf(std::get<double>(*items.begin()));
    KeptLayout& layout = kept[keptSlot(bits, std::hash<std::string_view>{}(pattern))];
    if (layout.text.empty() || layout.bits != bits || layout.pattern != pattern) {
        layout.text = formatTemplateNow(pattern, items);
        layout.pattern = pattern;
        layout.bits = bits;
    }
    return layout.text;
}

namespace {

std::string engineeringTextOf(double value) {
    double number = value;
    std::string prefix = " ";
    if (value != 0 && std::isfinite(value)) {
        const long double magnitude = std::fabs(static_cast<long double>(value));
        const long double prefixExponent =
            std::floor(std::log(magnitude) / std::log(10.0L) * prefixExponentFactor);
        for (const PrefixRow& row : prefixRows) {
            if (prefixExponent < row.lowestExponent) continue;
            const long double scaled = row.divides ? value / row.scale : value * row.scale;
            number = static_cast<double>(scaled);
            prefix = row.prefix;
            break;
        }
    }
    return formatTemplate(number < 0 ? "+###.###&" : " ###.###&", {number, prefix});
}

}  // namespace

// The texts of the values shown lately are kept: a tape block shows again the register that the block
// before it showed as X, and the JSON and tape log write what the screen has just shown.
std::string engineeringText(double value) {
    struct Kept {
        std::uint64_t bits;
        std::string text;
    };
    thread_local std::array<Kept, keptTexts> kept{};
    const std::uint64_t bits = bitsOf(value);
    Kept& slot = kept[keptSlot(bits)];
    if (slot.text.empty() || slot.bits != bits) {
        slot.bits = bits;
        slot.text = engineeringTextOf(value);
    }
    return slot.text;
}
