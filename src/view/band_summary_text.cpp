/*
 * Words a band's summary as lines of text, with units chosen to keep the numbers short. The lines
 * are built with "<=" in ASCII, and withAtOrBelowGlyph changes that afterwards for UTF-8.
 * bandSummaryLines puts the minimum before the lines of bandSpanLines, which can also stand alone.
 */
#include "view/band_summary_text.h"

#include <cmath>
#include <cstdio>

namespace {

constexpr std::string_view atOrBelow = "<=";

struct FrequencyUnit {
    double hertz;
    const char* name;
};

// The unit that puts a frequency at 1 or more, from Hz to GHz.
FrequencyUnit unitFor(double frequency) {
    // Largest first, so the first unit reached is the one: 7,360,000 passes over GHz and gives
    // MHz, as 7.36.
    for (const FrequencyUnit unit : {FrequencyUnit{1e9, "GHz"}, FrequencyUnit{1e6, "MHz"}, FrequencyUnit{1e3, "kHz"}})
        if (std::fabs(frequency) >= unit.hertz) return unit;
    return {1, "Hz"};
}

// `format` must take exactly one double.
std::string printed(const char* format, double value) {
    char text[64];
    std::snprintf(text, sizeof text, format, value);
    return text;
}

std::string limitText(double limit) { return " VSWR " + std::string(atOrBelow) + " " + printed("%g", limit); }

// "from 6.960 to 7.360 MHz, 400 kHz": the edges in the unit of the upper one, the width in its own.
std::string spanText(const FrequencySpan& span) {
    // One unit for both edges keeps them comparable: 900 kHz to 1.1 MHz reads "from 0.900 to 1.100
    // MHz, 200 kHz".
    const FrequencyUnit edges = unitFor(span.to);
    const double width = span.to - span.from;
    const FrequencyUnit widthUnit = unitFor(width);
    return "from " + printed("%.3f", span.from / edges.hertz) + " to " + printed("%.3f", span.to / edges.hertz) + " " +
           edges.name + ", " + printed("%.4g", width / widthUnit.hertz) + " " + widthUnit.name;
}

}  // namespace

std::vector<std::string> bandSpanLines(const BandSummary& summary) {
    std::vector<std::string> lines;
    // Without a minimum no point has a VSWR, and a line for each limit would only repeat that.
    if (!summary.minimum) return lines;
    for (const VswrSpans& limit : summary.spans) {
        if (limit.spans.empty()) lines.push_back(limitText(limit.limit) + " at no point of the band");
        for (const FrequencySpan& span : limit.spans) lines.push_back(limitText(limit.limit) + " " + spanText(span));
    }
    return lines;
}

std::vector<std::string> bandSummaryLines(const BandSummary& summary) {
    if (!summary.minimum) return {" No point of the band has a VSWR"};
    const FrequencyUnit unit = unitFor(summary.minimum->frequency);
    std::vector<std::string> lines = {" Minimum VSWR " + printed("%.2f", summary.minimum->vswr) + " at " +
                                      printed("%.3f", summary.minimum->frequency / unit.hertz) + " " + unit.name};
    for (std::string& line : bandSpanLines(summary)) lines.push_back(std::move(line));
    return lines;
}

std::string withAtOrBelowGlyph(std::string_view line) {
    std::string text(line);
    // The search resumes inside the glyph just put in, whose UTF-8 bytes hold no "<", so it can't
    // match again.
    for (std::size_t at = text.find(atOrBelow); at != std::string::npos; at = text.find(atOrBelow, at + 1))
        text.replace(at, atOrBelow.size(), "\u2264");
    return text;
}
