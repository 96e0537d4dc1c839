// Arbitrary doubles, infinities, NaNs, subnormals and -0 included, through the fixed-format template
// writer, the engineering display and numberText. Every output must have its documented form (the width
// of its field, or the overflow marker "%" with the plain or the exponential digits, or %INF and %NAN),
// and the digits shown must be the value's to the places shown.
//
// Input: two bytes that shape a number field, a byte giving the length of a free template and that
// template, then doubles of 8 bytes each.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "text/number_text.h"
#include "text/fixed_format.h"

namespace {

[[noreturn]] void fail(const char* what, double value, std::string_view text) {
    std::fprintf(stderr, "%s: value %.17g (%a) gave '%.*s'\n", what, value, value, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

bool allDigits(std::string_view text) { return std::all_of(text.begin(), text.end(), isDigit); }

bool allZeros(std::string_view text) { return text.find_first_not_of('0') == std::string_view::npos; }

long double power10(int k) { return std::pow(10.0L, k); }

// E with magnitude = 0.d1d2... x 10^E, for a finite magnitude above 0.
int decimalExponent(long double magnitude) { return static_cast<int>(std::floor(std::log10(magnitude))) + 1; }

// The error a shown number may carry: the value is rounded to 16 significant digits, then to the places.
long double allowedError(long double magnitude, int places) {
    long double error = 0.5L * power10(-places);
    if (magnitude > 0) error += power10(decimalExponent(magnitude) - 16) + magnitude * 1e-18L;
    return error;
}

// A number field of a template: an optional "+" sign position, "#" before the point, the point and "#"
// after it.
struct FieldShape {
    bool signPosition = false;
    int hashes = 1;
    bool point = false;
    int places = 0;

    int positions() const { return hashes + (signPosition ? 1 : 0); }
    int decimals() const { return point ? places : 0; }
    std::string pattern() const {
        return (signPosition ? "+" : "") + std::string(hashes, '#') + (point ? "." + std::string(places, '#') : "");
    }
};

// A number as a field writes it: blanks, a sign, integer digits, a point and decimals.
struct LaidOut {
    std::size_t blanks = 0;
    char sign = 0;
    std::string integer;
    bool point = false;
    std::string fraction;

    long double magnitude() const {
        const std::string digits = (integer.empty() ? "0" : integer) + "." + fraction;
        return std::strtold(digits.c_str(), nullptr);
    }
};

std::optional<LaidOut> readLaidOut(std::string_view text) {
    LaidOut number;
    std::size_t at = 0;
    while (at < text.size() && text[at] == ' ') ++at;
    number.blanks = at;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) number.sign = text[at++];
    while (at < text.size() && isDigit(text[at])) number.integer.push_back(text[at++]);
    if (at < text.size() && text[at] == '.') {
        number.point = true;
        ++at;
        while (at < text.size() && isDigit(text[at])) number.fraction.push_back(text[at++]);
    }
    // A field without a point and without a spare position shows a value below 1/2 as its sign alone.
    if (at != text.size() || (number.integer.empty() && !number.point && !number.sign)) return std::nullopt;
    return number;
}

// Checks what a number field wrote for the value it was given (`shown` is the double the caller started
// from, for the report).
void checkField(std::string_view text, const FieldShape& field, long double value, double shown) {
    const bool negative = value < 0;
    const char sign = negative ? '-' : field.signPosition ? '+' : 0;
    const std::string signText = sign ? std::string(1, sign) : "";
    if (std::isnan(value)) {
        if (text != "%NAN") fail("NaN not written as %NAN", shown, text);
        return;
    }
    if (std::isinf(value)) {
        if (text != "%" + signText + "INF") fail("infinity not written as %INF with its sign", shown, text);
        return;
    }
    const long double magnitude = std::fabs(value);
    const int positions = field.positions();
    const int signWidth = sign ? 1 : 0;

    const auto checkDigits = [&](const LaidOut& number, long double scale) {
        if (number.sign != sign) fail("wrong sign", shown, text);
        if (number.point != field.point || static_cast<int>(number.fraction.size()) != field.decimals())
            fail("wrong number of decimals", shown, text);
        const long double error = std::fabs(number.magnitude() * scale - magnitude);
        if (error > allowedError(magnitude / scale, field.decimals()) * scale) fail("wrong digits", shown, text);
    };

    if (text.empty() || text[0] != '%') {
        const auto number = readLaidOut(text);
        if (!number) fail("not a number", shown, text);
        if (static_cast<int>(text.size()) != positions + (field.point ? field.places + 1 : 0))
            fail("not the width of the field", shown, text);
        const int needed = signWidth + static_cast<int>(number->integer.size());
        if (needed > positions) fail("wider than the field without the overflow marker", shown, text);
        // "0" stands before the point when the integer part is empty and a position is spare.
        const bool zeroMissing = number->integer.empty() && number->blanks > 0;
        const bool zeroExtra = number->integer.size() > 1 && number->integer[0] == '0';
        if (zeroMissing || zeroExtra) fail("a leading zero missing or too many", shown, text);
        checkDigits(*number, 1);
        return;
    }

    const std::string_view overflow = text.substr(1);
    const std::size_t letter = overflow.find('D');
    if (letter == std::string_view::npos) {
        const auto number = readLaidOut(overflow);
        if (!number || number->blanks > 0) fail("overflow that is not a plain number", shown, text);
        const int excess = signWidth + static_cast<int>(number->integer.size()) - positions;
        if (excess < 1 || excess > 4) fail("plain overflow not 1 to 4 positions too wide", shown, text);
        checkDigits(*number, 1);
        return;
    }

    const auto mantissa = readLaidOut(overflow.substr(0, letter));
    const std::string_view exponentText = overflow.substr(letter + 1);
    if (!mantissa || exponentText.size() < 3 || (exponentText[0] != '+' && exponentText[0] != '-') ||
        !allDigits(exponentText.substr(1)))
        fail("exponential overflow not of the form %mantissa D sign digits", shown, text);
    const int exponent = (exponentText[0] == '-' ? -1 : 1) * std::atoi(std::string(exponentText.substr(1)).c_str());
    if (exponentText.size() - 1 != (std::abs(exponent) < 100 ? 2u : 3u)) fail("exponent digits", shown, text);
    // One digit fewer than the field has positions; a mantissa that rounded up to the next power of ten
    // keeps its exponent and has one digit more, a 1 and zeros.
    const int mantissaDigits = std::max(positions - 1, 1);
    const std::string& integer = mantissa->integer;
    const bool carried = static_cast<int>(integer.size()) == mantissaDigits + 1 && integer[0] == '1' &&
                         allZeros(std::string_view(integer).substr(1)) && allZeros(mantissa->fraction);
    if (static_cast<int>(integer.size()) != mantissaDigits && !carried)
        fail("mantissa digits before the point", shown, text);
    // The plain form would need as many integer digits as the mantissa and the exponent give, or one
    // more after a carry that its own rounding may share.
    if (signWidth + mantissaDigits + exponent + (carried ? 1 : 0) - positions <= 4)
        fail("exponential form where the plain overflow fits", shown, text);
    checkDigits(*mantissa, power10(exponent));
}

// The engineering display: a number field of 3 and 3 places (with a sign position for negative values)
// and a prefix letter, nine characters unless the number overflows.
void checkEngineering(double value) {
    const std::string text = engineeringText(value);
    if (text.size() < 2) fail("engineering display too short", value, text);
    const unsigned char prefix = static_cast<unsigned char>(text.back());
    long double scaled = value;
    switch (prefix) {
        case 'p': scaled *= 999999995904.0L; break;
        case 'n': scaled *= 1e9L; break;
        case 230: scaled *= 1e6L; break;
        case 'm': scaled *= 1000; break;
        case ' ': break;
        case 'k': scaled /= 1000; break;
        case 'M': scaled /= 1e6L; break;
        case 'G': scaled /= 1e9L; break;
        default: fail("unknown prefix", value, text);
    }
    if (!std::isfinite(value) || value == 0) {
        if (prefix != ' ') fail("a prefix for 0, an infinity or NaN", value, text);
    } else {
        // The prefix is the one that brings the number into 1 to 1000, within the rounding of the display.
        const long double size = std::fabs(scaled);
        // (The 1.000001 stretch of the prefix exponent lets it reach 1000.02 and 0.99998 near the edges.)
        if ((prefix != 'G' && size > 1000.025L) || (prefix != 'p' && size < 0.99997L))
            fail("the prefix does not fit the value", value, text);
    }
    const bool negative = value < 0;
    if (!negative && text[0] != ' ') fail("no leading blank for a value of 0 or more", value, text);
    const std::string_view number = std::string_view(text).substr(negative ? 0 : 1, text.size() - (negative ? 1 : 2));
    checkField(number, FieldShape{negative, 3, true, 3}, scaled, value);
    if (text.find('%') == std::string::npos && text.size() != 9) fail("not nine characters", value, text);
}

// The text of a number in an operation label: a sign or a blank, then 16 significant digits at most, in
// fixed notation where that needs no more than 16 places on either side of the point, else with D.
void checkNumberText(double value) {
    const std::string text = numberText(value);
    const char sign = value < 0 ? '-' : ' ';
    if (std::isnan(value)) {
        if (text != " NAN") fail("NaN", value, text);
        return;
    }
    if (text.empty() || text[0] != sign) fail("wrong first character", value, text);
    const std::string body = text.substr(1);
    if (std::isinf(value) || value == 0) {
        if (body != (value == 0 ? "0" : "INF")) fail("0 or an infinity", value, text);
        return;
    }

    std::string digits;  // d1 to dn, value = 0.d1...dn x 10^e
    int e = 0;
    const std::size_t letter = body.find('D');
    if (letter != std::string::npos) {
        const std::string mantissa = body.substr(0, letter);
        const std::string exponent = body.substr(letter + 1);
        const bool mantissaForm = !mantissa.empty() && isDigit(mantissa[0]) &&
                                  (mantissa.size() == 1 || (mantissa.size() > 2 && mantissa[1] == '.' &&
                                                            allDigits(mantissa.substr(2))));
        if (!mantissaForm || exponent.size() < 3 || (exponent[0] != '+' && exponent[0] != '-') ||
            !allDigits(exponent.substr(1)))
            fail("exponent notation not of the form d.ddd D sign digits", value, text);
        const int power = (exponent[0] == '-' ? -1 : 1) * std::atoi(exponent.c_str() + 1);
        if (exponent.size() - 1 != (std::abs(power) < 100 ? 2u : 3u)) fail("exponent digits", value, text);
        digits = mantissa.substr(0, 1) + (mantissa.size() > 1 ? mantissa.substr(2) : "");
        e = power + 1;
        if (e <= 16 && e - static_cast<int>(digits.size()) >= -16) fail("exponent where fixed fits", value, text);
    } else {
        const std::size_t point = body.find('.');
        const std::string integer = body.substr(0, point);
        const std::string fraction = point == std::string::npos ? "" : body.substr(point + 1);
        if (!allDigits(integer) || !allDigits(fraction) || (integer.empty() && fraction.empty()) ||
            (point != std::string::npos && (fraction.empty() || fraction.back() == '0')))
            fail("fixed notation not of the form ddd.ddd or .ddd without trailing zeros", value, text);
        if (!integer.empty()) {
            e = static_cast<int>(integer.size());
            digits = integer + fraction;
        } else {
            const std::size_t first = fraction.find_first_not_of('0');
            e = -static_cast<int>(first);
            digits = fraction.substr(first);
        }
        if (point == std::string::npos) digits.erase(digits.find_last_not_of('0') + 1);
        if (e > 16 || e - static_cast<int>(digits.size()) < -16) fail("fixed where exponent belongs", value, text);
    }
    const int n = static_cast<int>(digits.size());
    if (n < 1 || n > 16 || digits[0] == '0' || digits.back() == '0')
        fail("not 1 to 16 significant digits", value, text);
    const long double shown = std::strtold(digits.c_str(), nullptr) * power10(e - n);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    if (std::fabs(shown - magnitude) > 0.5L * power10(e - 16) * (1 + 1e-15L) + magnitude * 1e-18L)
        fail("not the value to 16 digits", value, text);
}

// The templates the screen uses, with the literal texts around their one number field.
struct ScreenTemplate {
    const char* pattern;
    const char* before;
    FieldShape field;
    const char* after;
};

const ScreenTemplate screenTemplates[] = {
    {"Z=####\xEA", "Z=", {false, 4, false, 0}, "\xEA"},
    {"V=#.###", "V=", {false, 1, true, 3}, ""},
    {" Q = ###.# ", " Q = ", {false, 3, true, 1}, " "},
    {"VSWR = ##.##", "VSWR = ", {false, 2, true, 2}, ""},
    {"  Return loss = ##.#dB", "  Return loss = ", {false, 2, true, 1}, "dB"},
    {"For Z0=###", "For Z0=", {false, 3, false, 0}, ""},
};

void checkTemplate(const std::string& pattern, std::string_view before, const FieldShape& field,
                   std::string_view after, double value) {
    const std::string text = formatTemplate(pattern, {value});
    if (text.size() < before.size() + after.size() || text.compare(0, before.size(), before) != 0 ||
        text.compare(text.size() - after.size(), after.size(), after) != 0)
        fail("the template's literal text is not kept", value, text);
    checkField(std::string_view(text).substr(before.size(), text.size() - before.size() - after.size()), field,
               value, value);
}

bool hasField(std::string_view pattern) {
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const bool signedField = pattern[i] == '+' && i + 1 < pattern.size() && pattern[i + 1] == '#';
        if (pattern[i] == '#' || pattern[i] == '&' || signedField) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 3) return 0;
    const FieldShape shape{(data[0] & 1) != 0, 1 + (data[0] >> 1) % 20, (data[1] & 1) != 0, (data[1] >> 1) % 16};
    const std::size_t patternSize = std::min<std::size_t>(data[2] % 33, size - 3);
    const std::string freePattern(reinterpret_cast<const char*>(data + 3), patternSize);

    double values[3] = {0, 0, 0};
    std::size_t count = 0;
    for (std::size_t at = 3 + patternSize; at + sizeof(double) <= size && count < 64; at += sizeof(double), ++count) {
        double value;
        std::memcpy(&value, data + at, sizeof value);
        if (count < 3) values[count] = value;
        checkEngineering(value);
        checkNumberText(value);
        for (const ScreenTemplate& t : screenTemplates) checkTemplate(t.pattern, t.before, t.field, t.after, value);
        checkTemplate(shape.pattern(), "", shape, "", value);
    }

    // Any template at all: fields of both kinds, and a field left without an item, must not upset it.
    const std::string text = formatTemplate(freePattern, {values[0], values[1], std::string("ab"), values[2]});
    if (!hasField(freePattern) && text != freePattern) fail("a template without fields was not copied", 0, text);
    return 0;
}
