#include "entry/ladder_text.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "core/extended_precision.h"
#include "entry/typed_input.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

}  // namespace

std::optional<double> positiveTypedValue(std::string_view text) {
    std::string field(text);
    const double multiplier = takePrefixMultiplier(field);
    if (field.empty() || !isNumericField(field) || field.find_first_of("0123456789") == std::string::npos ||
        field.find('.') != field.rfind('.'))
        return std::nullopt;
    const double value = static_cast<double>(Extended{textToNumber(field)} * multiplier);
    if (!(value > 0) || !std::isfinite(value)) return std::nullopt;
    return value;
}

namespace {

// The prefix letters written, each with its multiplier, from the smallest.
struct Prefix {
    const char* letter;
    double multiplier;
};
constexpr std::array prefixes = {Prefix{"p", 1e-12}, Prefix{"n", 1e-9}, Prefix{"u", 1e-6}, Prefix{"m", 1e-3},
                                 Prefix{"", 1},      Prefix{"k", 1e3},  Prefix{"M", 1e6},  Prefix{"G", 1e9}};

// The value with the prefix and the fewest decimals that read back as the same double, or nothing.
std::optional<std::string> valueTextWith(double value, const Prefix& prefix) {
    const Extended scaled = Extended{value} / prefix.multiplier;
    // Below a pico the digits start far behind the point: the smallest double needs some 340 decimals.
    constexpr int mostDecimals = 340;
    char digits[mostDecimals + 320];
    for (int decimals = 0; decimals <= mostDecimals; ++decimals) {
        std::snprintf(digits, sizeof digits, "%.*Lf%s", decimals, scaled, prefix.letter);
        if (positiveTypedValue(digits) == value) return digits;
    }
    return std::nullopt;
}

// The value with the prefix that puts it between 1 and 1000. The prefix rounds the typed number once more
// (the number, then its product with the prefix), so that a few doubles cannot be reached through it:
// those are written without a prefix, which reaches every double.
std::string valueText(double value) {
    const Prefix* prefix = &prefixes.front();
    for (const Prefix& p : prefixes)
        if (value >= p.multiplier * (1 - 1e-12)) prefix = &p;
    if (auto text = valueTextWith(value, *prefix)) return *text;
    constexpr const Prefix& none = prefixes[4];
    if (auto text = valueTextWith(value, none)) return *text;
    char digits[680];  // not reached: the number alone is read with one rounding, which reaches every double
    std::snprintf(digits, sizeof digits, "%.340Lf", Extended{value});
    return digits;
}

std::string elementError(std::size_t number, std::string_view what) {
    return "element " + std::to_string(number) + ": " + std::string(what);
}

}  // namespace

std::variant<LadderNetwork, std::string> parseLadder(std::string_view text) {
    if (text.empty()) return std::string("no element: PLACE:KIND:VALUE[:QN], separated by commas");
    LadderNetwork network;
    const std::vector<std::string_view> elements = split(text, ',');
    for (std::size_t i = 0; i < elements.size(); ++i) {
        const std::size_t number = i + 1;
        const std::vector<std::string_view> fields = split(elements[i], ':');
        if (fields.size() < 3 || fields.size() > 4) return elementError(number, "not PLACE:KIND:VALUE or PLACE:KIND:VALUE:QN");
        LadderElement element{};
        if (fields[0] == "series") element.place = NetworkElement::Place::series;
        else if (fields[0] == "shunt") element.place = NetworkElement::Place::shunt;
        else return elementError(number, "the place is series or shunt");
        std::string_view value = fields[2];
        char unit = 0;
        if (fields[1] == "L") element.component = Component::inductor, unit = 'H';
        else if (fields[1] == "C") element.component = Component::capacitor, unit = 'F';
        else if (fields[1] == "R") element.component = Component::resistor;
        else return elementError(number, "the kind is L, C or R");
        if (unit != 0 && !value.empty() && value.back() == unit) value.remove_suffix(1);
        const auto parsed = positiveTypedValue(value);
        if (!parsed) return elementError(number, "the value is a number above 0 with its prefix letter, as 262.866n");
        element.value = *parsed;
        if (fields.size() == 4) {
            if (element.component == Component::resistor) return elementError(number, "a resistor has no Q");
            const auto q = fields[3].starts_with('Q') ? positiveTypedValue(fields[3].substr(1)) : std::nullopt;
            if (!q) return elementError(number, "the Q is Q and a number above 0, as Q150");
            element.q = *q;
        }
        network.push_back(element);
    }
    return network;
}

std::string ladderText(const LadderNetwork& network) {
    std::string text;
    for (const LadderElement& element : network) {
        if (!text.empty()) text += ',';
        text += element.place == NetworkElement::Place::series ? "series:" : "shunt:";
        text += componentLetter(element.component);
        text += ':';
        text += valueText(element.value);
        if (element.q) text += ":Q" + valueText(*element.q);
    }
    return text;
}
