/*
 * Draws the chart of VSWR or return loss across a band by writing over one character screen in
 * layers: title, foot lines, value axis with its grid, frequency axis, then the traces. Later
 * writes replace earlier cells, so this order decides what stays visible. The foot lines are
 * counted first, because their number sets the rows left for the plot; the two scales then turn
 * values and frequencies into rows and columns. The title and the minimum notes are built as plain
 * strings and can be had without a chart.
 */
#include "view/band_chart.h"

#include <cmath>
#include <cstdio>

#include "view/band_axes.h"
#include "text/fixed_format.h"

namespace {

constexpr int titleRow = 1;
constexpr int topRow = 2;
constexpr int axisColumn = 8;
constexpr int firstColumn = 9;  // of the plot, up to column 80

std::string titleFrequency(double frequency) {
    std::string text = engineeringText(frequency);
    // Leading blanks go, so that the number follows directly on the text before it.
    text.erase(0, text.find_first_not_of(' '));
    return text + "Hz";
}

std::string keyLine(const std::vector<ChartTrace>& traces) {
    std::string line;
    for (const ChartTrace& trace : traces) {
        line += ' ';
        line += trace.mark;
        line += ' ';
        line += trace.name;
        line += "  ";
    }
    return line;
}

// A note as the chart shows it, ASCII but for "<=", which is its glyph in UTF-8.
std::u32string noteText(std::string_view note, GlyphEncoding encoding) {
    std::u32string text;
    for (std::size_t i = 0; i < note.size(); ++i) {
        // substr stops at the end of the note, so a final "<" compares unequal and stays as it is.
        const bool atOrBelow = encoding == GlyphEncoding::utf8 && note.substr(i, 2) == "<=";
        // Through unsigned char, or a byte above 127 would sign-extend to a huge code point where
        // char is signed.
        text.push_back(atOrBelow ? U'\u2264' : static_cast<char32_t>(static_cast<unsigned char>(note[i])));
        // The glyph stands for two bytes, so the "=" is stepped over.
        if (atOrBelow) ++i;
    }
    return text;
}

}  // namespace

std::string bandChartTitle(std::string_view quantity, const std::vector<ChartTrace>& traces, double z0) {
    // Needs at least one trace. The band's edges are the first and last points of the first trace,
    // so the points must be in order of frequency.
    const std::vector<ChartPoint>& points = traces.front().points;
    char z0Text[32];
    std::snprintf(z0Text, sizeof z0Text, "%g", z0);
    std::string title(" ");
    title.append(quantity).append(" against Z0 = ").append(z0Text).append(" ohms");
    if (points.empty()) return title;
    return title + ", " + titleFrequency(points.front().frequency) + " to " + titleFrequency(points.back().frequency) +
           ", " + std::to_string(points.size()) + (points.size() == 1 ? " point" : " points");
}

std::vector<std::string> minimumNotes(ChartKind kind, const std::vector<ChartTrace>& traces) {
    std::vector<std::string> notes;
    for (const ChartTrace& trace : traces) {
        const std::string whose = traces.size() > 1 ? ", " + trace.name : "";
        // The lowest VSWR is also the highest return loss, so one search serves both kinds.
        const ChartPoint* lowest = lowestVswr(trace);
        if (!lowest) {
            notes.push_back(" no point has a VSWR" + whose);
            continue;
        }
        char text[128];
        // A point with a VSWR but no return loss is a perfect match: its return loss is infinite
        // and has no number of dB to print.
        if (kind == ChartKind::returnLoss && lowest->returnLoss)
            std::snprintf(text, sizeof text, " %c highest return loss %.2f dB at %s", trace.marks.minimum,
                          *lowest->returnLoss, titleFrequency(lowest->frequency).c_str());
        else if (kind == ChartKind::returnLoss)
            std::snprintf(text, sizeof text, " %c a perfect match at %s", trace.marks.minimum,
                          titleFrequency(lowest->frequency).c_str());
        else
            std::snprintf(text, sizeof text, " %c minimum VSWR %5.2f at %s", trace.marks.minimum, *lowest->vswr,
                          titleFrequency(lowest->frequency).c_str());
        // The trace's name is joined on outside the fixed buffer, so its length can't cut the
        // note.
        notes.push_back(std::string(text).append(whose));
    }
    return notes;
}

ChartScreen bandChart(const ChartRequest& request, const std::vector<ChartTrace>& traces, double z0, bool logarithmic,
                      const std::vector<std::string>& notes, GlyphEncoding encoding) {
    ChartScreen screen;
    if (traces.empty() || traces.front().points.empty()) return screen;
    const ChartGlyphs glyphs = chartGlyphs(encoding);
    const bool vswr = request.kind == ChartKind::vswr;
    screen.put(titleRow, 1, bandChartTitle(vswr ? "VSWR" : "Return loss", traces, z0));

    std::vector<std::string> footLines = notes;
    if (traces.size() > 1) footLines.insert(footLines.begin(), keyLine(traces));
    // Worked up from the bottom: three foot lines take rows 23 to 25, the frequency labels row 22,
    // the axis row 21, and the plot ends on row 20.
    const int labelRow = screenRows - static_cast<int>(footLines.size());
    const int axisRow = labelRow - 1;
    const int footRow = axisRow - 1;
    for (std::size_t i = 0; i < footLines.size(); ++i)
        screen.put(labelRow + 1 + static_cast<int>(i), 1, noteText(footLines[i], encoding));

    const ValueScale scale = valueScaleOf(request, traces);
    // Rows count downwards while fractions rise: with the foot on row 20, 0.5 gives 20 - 9 = row
    // 11.
    const auto rowOf = [&](double fraction) { return footRow - static_cast<int>(std::lround(fraction * (footRow - topRow))); };
    const auto label = [&](double value) {
        const std::string text = valueText(request.kind, value);
        const int row = rowOf(scale.fraction(value));
        // Right-aligned to end one column left of the axis: "1.50" starts in column 4.
        screen.put(row, axisColumn - static_cast<int>(text.size()), text);
        screen.put(row, axisColumn, std::u32string(1, glyphs.valueTick));
        return row;
    };
    // The line comes before the labels, whose ticks replace it on their rows.
    for (int row = topRow; row <= footRow; ++row) screen.put(row, axisColumn, std::u32string(1, glyphs.vertical));
    // The ends of the scale are labelled first and take precedence over the grid values between
    // them.
    const int topLabelRow = label(vswr ? scale.end : 0);
    int lastLabelRow = label(vswr ? 1 : scale.end);
    for (const double value : scale.gridValues) {
        const int row = rowOf(scale.fraction(value));
        // Grid values climb the chart, so only the last label below and the top one can be too
        // near. At least one free row is kept: with a label on row 20, row 19 is passed over and
        // row 18 taken. A value passed over gets no dotted line either.
        if (row >= lastLabelRow - 1 || row <= topLabelRow + 1) continue;  // too close to a line labelled
        lastLabelRow = label(value);
        for (int column = firstColumn + 1; column <= screenColumns; column += 2)
            screen.put(row, column, std::u32string(1, glyphs.grid));
    }

    const FrequencyAxis axis = frequencyAxisOf(traces, logarithmic);
    const auto columnOf = [&](double frequency) {
        return firstColumn + static_cast<int>(std::lround(axis.fraction(frequency) * (screenColumns - firstColumn)));
    };
    screen.put(axisRow, axisColumn, std::u32string(1, glyphs.corner) + std::u32string(screenColumns - axisColumn, glyphs.horizontal));
    int labelEnd = 0;
    for (const double tick : frequencyTicks(axis)) {
        const int column = columnOf(tick);
        screen.put(axisRow, column, std::u32string(1, glyphs.tick));
        const std::string text = chartFrequencyText(tick);
        const int width = static_cast<int>(text.size());
        // Centred on the tick but held on the screen: an eight-character label at column 80 would
        // start at 76 and is moved to 73.
        const int start = std::clamp(column - width / 2, 1, screenColumns + 1 - width);
        // The tick stays even when its label is dropped for want of a blank column after the one
        // before.
        if (start <= labelEnd + 1) continue;
        screen.put(labelRow, start, text);
        labelEnd = start + width - 1;
    }

    for (const ChartTrace& trace : traces) {
        // Where traces share a cell the later one wins, so the order of `traces` matters.
        for (const ChartPoint& point : trace.points) {
            const int column = columnOf(point.frequency);
            const auto value = chartValue(request.kind, point);
            // The 0 for a missing value is never drawn, as the "?" is chosen first.
            const double fraction = value ? scale.fraction(*value) : 0;
            if (!value)
                screen.put(topRow, column, "?");
            else if (fraction > 1)
                screen.put(topRow, column, "^");
            else if (fraction < 0)
                screen.put(footRow, column, "v");
            else
                screen.put(rowOf(fraction), column, std::string(1, trace.mark));
        }
        // The minimum's mark, at the foot for a match better than the scale; above the scale its "^" stays.
        if (const ChartPoint* lowest = lowestVswr(trace)) {
            // A perfect match's infinite return loss falls below the foot; max brings it back to 0
            // before rowOf rounds it to a row.
            const double fraction = std::max(scale.fraction(*chartValue(request.kind, *lowest)), 0.0);
            if (fraction <= 1) screen.put(rowOf(fraction), columnOf(lowest->frequency), std::string(1, trace.marks.minimum));
        }
    }
    return screen;
}
