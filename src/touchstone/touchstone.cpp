/*
 * Reads one-port Touchstone text into measured loads and writes loads back as such text. The
 * reader goes line by line: keywords and the first option line settle version, units, parameter
 * and reference, and each data line is turned at once into a frequency and a series impedance
 * under the settings in force. A fault is kept in one field that stops the loop, so the result is
 * either that fault or the whole list. The writer shares the reader's conversion from S to Z, to
 * test beforehand whether its own S values would read back.
 */
#include "touchstone/touchstone.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <complex>
#include <numbers>
#include <optional>

#include "core/constants.h"
#include "core/extended_precision.h"
#include "core/form_conversion.h"

namespace {

using Complex = std::complex<Extended>;

enum class Parameter { s, y, z };
enum class NumberFormat { magnitudeAngle, decibelAngle, realImaginary };

// What the option line and the keywords say about the data.
struct Options {
    // These initial values stand for whatever the option line leaves out, and for a file that has
    // none.
    Extended frequencyUnit = 1e9;  // GHz
    Parameter parameter = Parameter::s;
    NumberFormat format = NumberFormat::magnitudeAngle;
    // Written both by the R option and by [Reference]; the later of the two in the file wins.
    double reference = 50;
};

// Lines are split at '\n' alone, so counting '\r' as a blank is what lets files with CR LF line
// ends be read.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
    return text;
}

// The words of a line, split at blanks.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    while (true) {
        text = trimmed(text);
        if (text.empty()) return words;
        std::size_t end = 0;
        while (end < text.size() && !isBlank(text[end])) ++end;
        words.push_back(text.substr(0, end));
        text.remove_prefix(end);
    }
}

// Changes ASCII letters only and so does not depend on the locale; keywords and options are
// compared in this form.
std::string upper(std::string_view text) {
    std::string result(text);
    for (char& c : result)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return result;
}

// A number of the file: a decimal with an optional sign and exponent, 0 where it is below the double
// range; nothing for anything else, or for a value above the double range.
std::optional<double> numberOf(std::string_view word) {
    // std::from_chars takes no leading plus, so one is removed here; the check below then refuses
    // "++5" and "+-5", which would otherwise slip through or be misread.
    const bool plus = !word.empty() && word.front() == '+';
    if (plus) word.remove_prefix(1);
    if (word.empty() || word.front() == '+' || (plus && word.front() == '-')) return std::nullopt;
    double value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // The whole word has to be used up: "50" is a number, "50x" is not.
    if (end != word.data() + word.size()) return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too small or too large: the C library's reading tells which.
        const double nearest = std::strtod(std::string(word).c_str(), nullptr);
        return std::fabs(nearest) < 1 ? std::optional<double>(0.0) : std::nullopt;
    }
    // std::from_chars also accepts "inf" and "nan"; the finiteness test keeps them out of the
    // data.
    if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
    return value;
}

// S turned into Z against the reference: Z = R (1 + S) / (1 - S), a divisor of 0 being the division
// floor (an open circuit, `open` then set).
Complex impedanceOfReflection(Complex s, Extended reference, bool& open) {
    // With a reference of 50, S = 0 gives 50 and S = 0.5 gives 50 * 1.5 / 0.5 = 150. Only a
    // divisor of exactly 0 counts as open; `open` is assigned on every call, so its earlier value
    // does not matter.
    Complex divisor = Extended{1} - s;
    open = divisor == Complex{0, 0};
    if (open) divisor = Extended{divisionFloor};
    return reference * (Extended{1} + s) / divisor;
}

// The point at `degrees` from the real axis at distance `magnitude`, any multiple of 90 degrees exact.
Complex polarDegrees(Extended magnitude, double degrees) {
    // std::fmod keeps the sign of its first argument, so -90 stays -90 and becomes 270 by the
    // addition, which gives {0, -magnitude}. Going through pi instead would leave a tiny real
    // part.
    double reduced = std::fmod(degrees, 360.0);  // exact
    if (reduced < 0) reduced += 360;
    if (reduced == 0) return {magnitude, 0};
    if (reduced == 90) return {0, magnitude};
    if (reduced == 180) return {-magnitude, 0};
    if (reduced == 270) return {0, -magnitude};
    return std::polar(magnitude, Extended{reduced} * std::numbers::pi_v<Extended> / 180);
}

// Reads the file line by line; the first fault found ends the reading.
class Reader {
public:
    std::variant<std::vector<MeasuredLoad>, TouchstoneError> read(std::string_view text) {
        if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);  // a byte-order mark, as Windows editors write
        while (!text.empty() && !fault_) {
            const std::size_t end = text.find('\n');
            // Counted before the line is read, so that a fault and a stored load carry a line
            // number starting at 1; blank and comment lines count too.
            ++lineNumber_;
            readLine(text.substr(0, end));
            text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
            // Whatever follows [End] is not looked at.
            if (ended_) break;
        }
        // The checks of the whole file run only if no line failed, since a reading cut short would
        // make the count of points meaningless.
        if (!fault_) finish();
        if (fault_) return *fault_;
        return std::move(loads_);
    }

private:
    void fail(std::string reason) {
        // Only records the fault; the caller must return by itself, and the loop in read() stops
        // before the next line.
        if (!fault_) fault_ = TouchstoneError{lineNumber_, std::move(reason)};
    }

    void readLine(std::string_view line) {
        // The comment goes first, then the blanks. A line with nothing else returns before
        // seenContent_ is set, so comments may stand above [Version].
        line = trimmed(line.substr(0, line.find('!')));
        if (line.empty()) return;
        // Inside an information block only its end keyword is recognised; text there that looks
        // like data or a keyword is passed over.
        if (inInformation_) {
            if (upper(line).starts_with("[END INFORMATION]")) inInformation_ = false;
            return;
        }
        const bool first = !seenContent_;
        seenContent_ = true;
        if (line.front() == '[') {
            readKeyword(line, first);
        } else if (line.front() == '#') {
            readOptions(line.substr(1));
        } else {
            readData(line);
        }
    }

    void readKeyword(std::string_view line, bool first) {
        const std::size_t close = line.find(']');
        if (close == std::string_view::npos) return fail("a keyword without its closing ']'");
        // The brackets stay part of the keyword, and its case does not matter: "[reference] 75"
        // gives "[REFERENCE]" and the one value "75". Values are looked for on the same line only.
        const std::string keyword = upper(line.substr(0, close + 1));
        const std::vector<std::string_view> values = wordsOf(line.substr(close + 1));
        if (keyword == "[VERSION]") {
            if (!first) return fail("[Version] must come first in the file");
            if (values.size() != 1 || (values[0] != "2.0" && values[0] != "2.1"))
                return fail("a version this reader does not know (it reads 1, 2.0 and 2.1)");
            version2_ = true;
            return;
        }
        // version2_ is set by [Version] alone, so a file without that line is version 1 and fails
        // at any other keyword.
        if (!version2_) return fail("a keyword in a file of version 1, which has none");
        if (keyword == "[NUMBER OF PORTS]") {
            if (values.size() != 1 || values[0] != "1") return fail("not a one-port file: only one port can be read");
            portsGiven_ = true;
        } else if (keyword == "[NUMBER OF FREQUENCIES]") {
            // The number is read as a decimal, so "1e2" counts as 100 while "2.5" is refused. The
            // range test comes before the cast, which would be undefined for a value that
            // std::size_t cannot hold.
            const auto count = values.size() == 1 ? numberOf(values[0]) : std::nullopt;
            // More than a file of 64 MiB can hold is no count of its lines.
            if (!count || *count < 1 || *count > 1e9 || *count != std::floor(*count))
                return fail("not a number of frequencies");
            frequencies_ = static_cast<std::size_t>(*count);
        } else if (keyword == "[REFERENCE]") {
            const auto reference = values.size() == 1 ? numberOf(values[0]) : std::nullopt;
            if (!reference || !(*reference > 0)) return fail("a one-port reference is one impedance above 0");
            options_.reference = *reference;
        } else if (keyword == "[TWO-PORT DATA ORDER]" || keyword == "[MATRIX FORMAT]") {
            // Of no meaning for one port.
        } else if (keyword == "[NETWORK DATA]") {
            // Data lines of version 2 are accepted only once this keyword has passed, so by then
            // both counts are known to be given.
            if (!portsGiven_) return fail("[Network Data] before [Number of Ports]");
            if (!frequencies_) return fail("[Network Data] before [Number of Frequencies]");
            inNetworkData_ = true;
        } else if (keyword == "[END]") {
            ended_ = true;
        } else if (keyword == "[BEGIN INFORMATION]") {
            inInformation_ = true;
        } else if (keyword == "[NUMBER OF NOISE FREQUENCIES]" || keyword == "[NOISE DATA]" ||
                   keyword == "[MIXED-MODE ORDER]") {
            fail("noise and mixed-mode data are for more than one port");
        } else {
            fail("an unknown keyword " + std::string(line.substr(0, close + 1)));
        }
    }

    void readOptions(std::string_view line) {
        // This test has to come before the next one: a second option line is ignored ahead of the
        // data but is a fault behind it.
        if (seenData_)
            return fail("an option line after a data line, which would read the points before it in other units");
        if (seenOptions_) return;  // only the first option line counts
        seenOptions_ = true;
        const std::vector<std::string_view> words = wordsOf(line);
        // The words may come in any order, and of two that set the same thing the later wins: "MHz
        // S DB R 75" sets unit, parameter, format and reference.
        for (std::size_t i = 0; i < words.size(); ++i) {
            const std::string word = upper(words[i]);
            if (word == "HZ") options_.frequencyUnit = 1;
            else if (word == "KHZ") options_.frequencyUnit = 1e3;
            else if (word == "MHZ") options_.frequencyUnit = 1e6;
            else if (word == "GHZ") options_.frequencyUnit = 1e9;
            else if (word == "S") options_.parameter = Parameter::s;
            else if (word == "Y") options_.parameter = Parameter::y;
            else if (word == "Z") options_.parameter = Parameter::z;
            else if (word == "H" || word == "G") return fail("H and G parameters are for two-ports");
            else if (word == "MA") options_.format = NumberFormat::magnitudeAngle;
            else if (word == "DB") options_.format = NumberFormat::decibelAngle;
            else if (word == "RI") options_.format = NumberFormat::realImaginary;
            else if (word == "R") {
                // Advancing i here consumes the number, so the loop does not meet it again as an
                // unknown option. An R at the end of the line yields no number and fails.
                const auto reference = i + 1 < words.size() ? numberOf(words[++i]) : std::nullopt;
                if (!reference || !(*reference > 0)) return fail("R must be followed by a reference impedance above 0");
                options_.reference = *reference;
            } else {
                return fail("an unknown option " + std::string(words[i]));
            }
        }
    }

    void readData(std::string_view line) {
        if (version2_ && !inNetworkData_) return fail("data before [Network Data]");
        const std::vector<std::string_view> words = wordsOf(line);
        // Set even if the line then turns out faulty; from here on readOptions() refuses an option
        // line.
        seenData_ = true;
        if (words.size() != 3) return fail("a one-port data line holds a frequency and two numbers");
        double numbers[3];
        for (std::size_t i = 0; i < 3; ++i) {
            const auto number = numberOf(words[i]);
            if (!number) return fail("not a number: " + std::string(words[i]));
            numbers[i] = *number;
        }
        // Multiplied in the Extended type and rounded to double once, so 2.4 in GHz becomes
        // 2400000000.
        const double frequency = static_cast<double>(numbers[0] * options_.frequencyUnit);
        if (!isShownFrequency(frequency))
            return fail("a frequency outside what the status line shows (0, or 1 Hz to 999.999 GHz)");
        // Strictly rising, so a repeated frequency is refused as well; loads_ is therefore sorted
        // and free of duplicates.
        if (!loads_.empty() && !(frequency > loads_.back().frequency))
            return fail("a frequency that does not rise above the one before");
        LoadWarning warning = LoadWarning::none;
        const auto impedance = impedanceOf(valueOf(numbers[1], numbers[2]), warning);
        // impedanceOf() has already recorded the fault.
        if (!impedance) return;
        // An open-circuit warning is kept in preference to this one, and a resistance less than
        // negligibleMagnitude below 0 raises none.
        if (warning == LoadWarning::none && impedance->resistance <= -negligibleMagnitude)
            warning = LoadWarning::negativeResistance;
        loads_.push_back({frequency, *impedance, lineNumber_, warning});
    }

    // The complex number of a data pair in the file's format.
    Complex valueOf(double first, double second) const {
        switch (options_.format) {
        case NumberFormat::realImaginary: return {first, second};
        case NumberFormat::magnitudeAngle: return polarDegrees(first, second);
        // Decibels of a magnitude, hence the 20: -20 dB gives 10^-1 = 0.1.
        case NumberFormat::decibelAngle: return polarDegrees(std::pow(10.0L, Extended{first} / 20), second);
        }
        return {};
    }

    // The impedance of a data pair; an open circuit (S = 1, Y = 0) through the division floor, as the
    // calculator's own divisions take a divisor of 0.
    std::optional<ImpedanceRegister> impedanceOf(Complex value, LoadWarning& warning) {
        const Extended reference = options_.reference;
        Complex z;
        bool open = false;
        switch (options_.parameter) {
        case Parameter::s: z = impedanceOfReflection(value, reference, open); break;
        // Version 1 stores Z and Y normalized to the reference, version 2 stores them as they are.
        // With a reference of 50, a Z of 1.5 means 75 in version 1, where version 2 writes 75
        // itself.
        case Parameter::z: z = version2_ ? value : value * reference; break;
        case Parameter::y:
            open = value == Complex{0, 0};
            if (open) value = Extended{divisionFloor};
            // The same rule for Y: at a reference of 50, a normalized 0.5 gives 50 / 0.5 = 100 in
            // version 1, and 0.01 gives 1 / 0.01 = 100 in version 2.
            z = version2_ ? Extended{1} / value : reference / value;
            break;
        }
        if (open) warning = LoadWarning::open;
        // Narrowing to double comes last, after all arithmetic in Extended. An empty result turns
        // into a fault at the current line.
        const auto stored = ifRepresentable({static_cast<double>(z.real()), static_cast<double>(z.imag()), Form::series});
        if (!stored) fail("an impedance beyond the range of the calculator's numbers");
        return stored;
    }

    // Faults of the whole file are told at its last line (line 1 of an empty file).
    void finish() {
        lineNumber_ = std::max<std::size_t>(lineNumber_, 1);
        // Tested before the count, so a file cut off in the middle is reported as lacking its end
        // and not as having too few points.
        if (version2_ && !ended_) return fail("a file of version 2 without [End]");
        if (loads_.empty()) return fail("no data");
        if (frequencies_ && *frequencies_ != loads_.size())
            return fail("[Number of Frequencies] says " + std::to_string(*frequencies_) + ", the data holds " +
                        std::to_string(loads_.size()));
    }

    Options options_;
    std::vector<MeasuredLoad> loads_;
    // Once set, it ends the reading and is returned in place of the loads.
    std::optional<TouchstoneError> fault_;
    std::size_t lineNumber_ = 0;
    bool seenContent_ = false;
    bool seenOptions_ = false;
    bool version2_ = false;
    bool portsGiven_ = false;
    bool inNetworkData_ = false;
    bool inInformation_ = false;
    bool ended_ = false;
    bool seenData_ = false;
    // Empty unless the keyword was read, which only version 2 allows; finish() compares it with
    // the points found.
    std::optional<std::size_t> frequencies_;
};

// The fewest digits that read back as the same double; a frequency without an exponent.
void appendNumber(double value, std::string& text, std::chars_format format = std::chars_format::general) {
    // Large enough for any double in fixed notation: the largest has 309 digits, and the smallest
    // take fewer than 330 characters, so the result's error code needs no test. `general` merely
    // selects the overload without a format, which picks the shorter of plain and exponent
    // notation.
    char digits[400];
    const auto result = format == std::chars_format::fixed ? std::to_chars(digits, digits + sizeof digits, value, format)
                                                           : std::to_chars(digits, digits + sizeof digits, value);
    text.append(digits, result.ptr);
}

// A value normalized to the reference: the reading multiplies it back, so a quotient rounded up past
// what the double range holds is taken a step toward 0.
double normalized(double value, Extended reference) {
    // The product is tested after narrowing to double because the reader narrows it too. Each step
    // lowers the magnitude, so the loop ends.
    double quotient = static_cast<double>(value / reference);
    while (!std::isfinite(static_cast<double>(quotient * reference))) quotient = std::nextafter(quotient, 0.0);
    return quotient;
}

}  // namespace

std::variant<std::vector<MeasuredLoad>, TouchstoneError> readTouchstone(std::string_view text) {
    return Reader{}.read(text);
}

// Works in two passes, because one option line governs the whole file: the first computes S for
// all points and tests it, the second writes every point as S or every point as Z. Points are
// written in the order given, and readTouchstone() accepts them only with rising frequencies. The
// comment must be a single line, since anything behind a line break would be read as content.
std::string touchstoneText(const std::vector<LoadToWrite>& points, double referenceImpedance, std::string_view comment) {
    const Extended reference = referenceImpedance;
    // Each point's series form and its S; whether S read back gives the same impedance at every point.
    struct Row {
        double frequency;
        std::optional<ImpedanceRegister> series;
        double s[2];
    };
    std::vector<Row> rows;
    rows.reserve(points.size());
    bool sHoldsEveryPoint = true;
    for (const LoadToWrite& point : points) {
        // A point without a series form keeps its row, so that its place in the output can be
        // marked; it has no say in the choice between S and Z.
        Row row{point.frequency, inSeriesForm(point.impedance), {0, 0}};
        if (row.series) {
            const Complex z{row.series->resistance, row.series->reactance};
            // For z = 75 and a reference of 50 this is 25 / 125 = 0.2, and the way back gives 50 *
            // 1.2 / 0.8 = 75.
            const Complex s = (z - reference) / (z + reference);
            row.s[0] = static_cast<double>(s.real());
            row.s[1] = static_cast<double>(s.imag());
            bool open = false;
            const Complex back = impedanceOfReflection({row.s[0], row.s[1]}, reference, open);
            // Relative to the sizes involved: 1.25e-10 for 75 against 50. A very large z fails, as
            // its S rounds to 1 and loses the value; a NaN fails too, since comparisons with it
            // are false.
            const Extended tolerance = 1e-12L * (std::abs(z) + reference);
            sHoldsEveryPoint = sHoldsEveryPoint && std::fabs(static_cast<double>(back.real()) - z.real()) <= tolerance &&
                               std::fabs(static_cast<double>(back.imag()) - z.imag()) <= tolerance;
        }
        rows.push_back(row);
    }
    std::string text = "! ";
    text += comment;
    // No [Version] line is written, so the text is version 1 and its Z values have to be
    // normalized: 75 at a reference of 50 is written as 1.5.
    text += sHoldsEveryPoint ? "\n# Hz S RI R " : "\n# Hz Z RI R ";
    appendNumber(referenceImpedance, text);
    text += '\n';
    for (const Row& row : rows) {
        if (!row.series) {
            // The leading "!" makes this a comment, which the reader skips, so the point is
            // missing from the data without breaking the file.
            text += "! no S at ";
            appendNumber(row.frequency, text, std::chars_format::fixed);
            text += " Hz: X is beyond the range of the calculator's numbers\n";
            continue;
        }
        const double pair[2] = {
            sHoldsEveryPoint ? row.s[0] : normalized(row.series->resistance, reference),
            sHoldsEveryPoint ? row.s[1] : normalized(row.series->reactance, reference)};
        // Fixed notation keeps a frequency in whole digits, such as 2400000000 and not 2.4e+09.
        appendNumber(row.frequency, text, std::chars_format::fixed);
        text += ' ';
        appendNumber(pair[0], text);
        text += ' ';
        appendNumber(pair[1], text);
        text += '\n';
    }
    return text;
}
