/*
 * Turns the text of a sweep into a checked range, and a range into its frequencies. parseSweep
 * settles the number of points before it tries each of them through sweepFrequency, which counts
 * on at least one point, as points - 1 would wrap at 0. Each frequency comes from its index and
 * not from the one before, so rounding does not add up along the sweep.
 */
#include "band/band.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "core/extended_precision.h"
#include "entry/frequency_answer.h"
#include "entry/typed_input.h"
#include "touchstone/touchstone.h"

std::variant<SweepRange, std::string> parseSweep(std::string_view text) {
    std::vector<std::string_view> parts;
    // Empty parts are kept: "1:2:" gives three, and the empty POINTS is refused below.
    for (std::size_t start = 0;;) {
        const std::size_t colon = text.find(':', start);
        parts.push_back(text.substr(start, colon == std::string_view::npos ? std::string_view::npos : colon - start));
        if (colon == std::string_view::npos) break;
        start = colon + 1;
    }
    if (parts.size() < 3 || parts.size() > 4 || (parts.size() == 4 && parts[3] != "log"))
        return std::string("not START:STOP:POINTS, or START:STOP:POINTS:log");
    SweepRange sweep{};
    struct Edge {
        std::string_view text;
        double* value;
        const char* name;
    };
    for (const Edge& edge : {Edge{parts[0], &sweep.start, "START"}, Edge{parts[1], &sweep.stop, "STOP"}}) {
        auto frequency = frequencyFromText(edge.text);
        if (const auto* reason = std::get_if<std::string>(&frequency)) return std::string(edge.name) + " is " + *reason;
        *edge.value = std::get<double>(frequency);
    }
    std::size_t points = 0;
    // from_chars stops at the first character that is no digit, so only the test of end refuses
    // "10x".
    const auto [end, error] = std::from_chars(parts[2].data(), parts[2].data() + parts[2].size(), points);
    if (error != std::errc{} || end != parts[2].data() + parts[2].size() || points < 1 || points > sweepPointLimit)
        return std::string("POINTS is a whole number from 1 to 100000");
    sweep.points = points;
    sweep.logarithmic = parts.size() == 4;
    // The logarithmic step divides by START and takes a power of STOP / START, so neither may be
    // 0.
    if (sweep.logarithmic && !(sweep.start > 0 && sweep.stop > 0))
        return std::string("logarithmic steps need START and STOP above 0");
    // Every point is a frequency the status line shows: none between 0 and 1 Hz.
    for (std::size_t i = 0; i < sweep.points; ++i)
        if (const double frequency = sweepFrequency(sweep, i); !isShownFrequency(frequency) && frequency < 1)
            return "point " + std::to_string(i + 1) + " of the sweep is below 1 Hz, which the status line cannot show";
    return sweep;
}

double sweepFrequency(const SweepRange& sweep, std::size_t index) {
    const std::size_t last = sweep.points - 1;
    // Tested before the end point: with one point last is 0, and this return keeps the division
    // below from 0 / 0.
    if (index == 0) return sweep.start;
    if (index == last) return sweep.stop;
    const Extended fraction = Extended(index) / Extended(last);
    const Extended start = sweep.start;
    const Extended stop = sweep.stop;
    // For three points from 1 MHz to 100 MHz the middle fraction is 0.5: 50.5 MHz in linear steps,
    // 10 MHz in logarithmic ones.
    return static_cast<double>(sweep.logarithmic ? start * std::pow(stop / start, fraction) : start + (stop - start) * fraction);
}

std::vector<double> sweepFrequencies(const SweepRange& sweep) {
    std::vector<double> frequencies(sweep.points);
    for (std::size_t i = 0; i < sweep.points; ++i) frequencies[i] = sweepFrequency(sweep, i);
    return frequencies;
}
