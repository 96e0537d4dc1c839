#include "entry/typed_input.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

// More digits than this would overflow the 64-bit integer that holds them; 10^18 - 1 still fits.
constexpr int maxSignificantDigits = 18;

// A typed exponent keeps its last value once it reaches this.
constexpr std::int64_t maxTypedExponent = 32767;

// Beyond this power of ten any value of at most 18 digits lies outside the double range on either side,
// so no power needs to be formed: 10^18 * 10^-400 is far below the smallest subnormal, 10^400 far above
// the largest double.
constexpr std::int64_t powerBeyondDoubleRange = 400;

// The one blank a typed line can hold: the console takes no control characters into it.
bool isBlank(char c) { return c == ' '; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// 10^k rounded once to the 64-bit mantissa (exact up to 10^27); glibc's strtold rounds correctly.
long double powerOfTen(std::int64_t k) {
    char text[16];
    std::snprintf(text, sizeof text, "1e%lld", static_cast<long long>(k));
    return std::strtold(text, nullptr);
}

// Walks a typed text character by character, passing over blanks wherever they stand.
class TypedText {
public:
    explicit TypedText(std::string_view text) : text_(text) {}

    // The next character that is not a blank, or 0 at the end of the text.
    char peek() {
        while (pos_ < text_.size() && isBlank(text_[pos_])) ++pos_;
        return pos_ < text_.size() ? text_[pos_] : '\0';
    }

    void advance() { ++pos_; }

private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

}  // namespace

bool isNumericField(std::string_view text) {
    for (char c : text) {
        if (!isDigit(c) && c != '.') return false;
    }
    return true;
}

double takePrefixMultiplier(std::string& field) {
    if (field.empty()) return 1;
    const std::size_t found = prefixLetters.find(field.back());
    if (found == std::string_view::npos) return 1;
    field.pop_back();
    return prefixMultipliers[found];
}

// A typed number: blanks anywhere, an optional sign, digits with at most one point, then an optional
// exponent (E or D in either case, optional sign, digits). It ends at the first character that fits
// none of these, a second point included. The value is formed with the 64-bit mantissa of long double
// and rounded once to double; beyond the double range it is +-infinity, below it +0.
double textToNumber(std::string_view text) {
    TypedText in(text);

    bool negative = false;
    if (in.peek() == '+' || in.peek() == '-') {
        negative = in.peek() == '-';
        in.advance();
    }

    // Mantissa: the value is digits * 10^power. Digits past the 18th significant one are dropped
    // unrounded, but each such digit before the point still raises the power.
    std::uint64_t digits = 0;
    int significantDigits = 0;
    std::int64_t power = 0;
    bool afterPoint = false;
    for (char c = in.peek();; c = in.peek()) {
        if (c == '.' && !afterPoint) {
            afterPoint = true;
        } else if (isDigit(c)) {
            if (significantDigits < maxSignificantDigits) {
                if (digits != 0 || c != '0') {
                    digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
                    ++significantDigits;
                }
                if (afterPoint) --power;
            } else if (!afterPoint) {
                ++power;
            }
        } else {
            break;
        }
        in.advance();
    }

    const char letter = in.peek();
    if (letter == 'E' || letter == 'e' || letter == 'D' || letter == 'd') {
        in.advance();
        bool negativeExponent = false;
        if (in.peek() == '+' || in.peek() == '-') {
            negativeExponent = in.peek() == '-';
            in.advance();
        }
        std::int64_t exponent = 0;
        for (char c = in.peek(); isDigit(c); c = in.peek()) {
            if (exponent < maxTypedExponent) {
                exponent = std::min(exponent * 10 + (c - '0'), maxTypedExponent);
            }
            in.advance();
        }
        power += negativeExponent ? -exponent : exponent;
    }

    // Zero digits give +0 whatever the sign or the exponent (0 times 10^huge must not become NaN).
    if (digits == 0) return 0;

    long double magnitude;
    if (power > powerBeyondDoubleRange) {
        magnitude = std::numeric_limits<long double>::infinity();
    } else if (power < -powerBeyondDoubleRange) {
        magnitude = 0;
    } else if (power < 0) {
        // Dividing by the power keeps it exact up to 10^27, so 0.000001 is the double nearest to 1E-6.
        magnitude = static_cast<long double>(digits) / powerOfTen(-power);
    } else {
        magnitude = static_cast<long double>(digits) * powerOfTen(power);
    }
    const double value = static_cast<double>(magnitude);
    if (value == 0) return 0;
    return negative ? -value : value;
}

std::optional<std::string> takeAnswer(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isBlank(line[start])) ++start;
    line.remove_prefix(start);

    if (!line.empty() && line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) return std::string(line.substr(1));
        for (char c : line.substr(close + 1))
            if (!isBlank(c)) return std::nullopt;
        return std::string(line.substr(1, close - 1));
    }

    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos) return std::nullopt;
    const std::size_t end = line.find_last_not_of(' ');
    return std::string(line.substr(0, end == std::string_view::npos ? 0 : end + 1));
}
