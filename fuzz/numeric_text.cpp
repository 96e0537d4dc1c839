// Arbitrary bytes as typed text through textToNumber, isNumericField and takePrefixMultiplier. None of them
// may fail on any text; the checks are the rules a user can see: blanks are skipped wherever they stand,
// the number ends at the first character that fits no rule, a sign in front only negates, no text gives
// NaN or -0, and a field of digits and points never reads as negative.

#include <cctype>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "entry/typed_input.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text, double value) {
    std::fprintf(stderr, "%s: value %.17g for the text '%.*s'\n", what, value, static_cast<int>(text.size()),
                 text.data());
    std::abort();
}

void checkTextToNumber(std::string_view text, std::size_t blankAt) {
    const double value = textToNumber(text);
    if (std::isnan(value)) fail("NaN", text, value);
    if (value == 0 && std::signbit(value)) fail("-0", text, value);

    std::string withBlank(text);
    withBlank.insert(blankAt, " ");
    if (textToNumber(withBlank) != value) fail("an inserted blank changed the value", withBlank, value);
    if (textToNumber(std::string(text) + "x") != value)
        fail("a character behind the text changed the value", text, value);

    if (!text.empty() && (std::isdigit(static_cast<unsigned char>(text[0])) || text[0] == '.')) {
        const std::string plus = "+" + std::string(text);
        const std::string minus = "-" + std::string(text);
        if (textToNumber(plus) != value) fail("a leading + changed the value", plus, value);
        const double negated = textToNumber(minus);
        if (negated != -value || (negated == 0 && std::signbit(negated)))
            fail("a leading - did not negate the value", minus, negated);
    }

    // What the dialogs accept: digits and points only. A line is at most 80 characters, far below the
    // 308 digits that would leave the double range.
    if (isNumericField(text)) {
        if (value < 0) fail("a numeric field read as negative", text, value);
        if (text.size() <= 300 && !std::isfinite(value)) fail("a numeric field read as infinite", text, value);
    }
}

void checkPrefix(std::string_view text) {
    std::string field(text);
    const double multiplier = takePrefixMultiplier(field);
    bool known = multiplier == 1;
    for (double entry : prefixMultipliers) known = known || multiplier == entry;
    if (!known) fail("a multiplier outside the prefix table", text, multiplier);
    const bool unchanged = field == text;
    const bool lastTaken = !text.empty() && field == text.substr(0, text.size() - 1);
    if (!(unchanged ? multiplier == 1 : lastTaken && multiplier != 1))
        fail("the field lost more than a prefix letter", text, multiplier);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const std::size_t blankAt = size == 0 ? 0 : data[0] % (size + 1);
    checkTextToNumber(text, blankAt);
    checkPrefix(text);
    return 0;
}
