#include "view/smith_chart.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <string>

#include "view/band_chart.h"
#include "view/braille_canvas.h"
#include "view/smith_geometry.h"

namespace {

constexpr int panelColumn = 49;
constexpr int curveSamples = 720;
constexpr double dotSpan = smithColumns * 2 - 1;

// Rounding can carry a load on the rim just past |Gamma| = 1, so 1e-12 is allowed; lround still
// puts such a point on dots 0 to 91, inside the field. A point without Gamma counts as off the
// chart.
bool onChart(const ChartPoint& point) { return point.gamma && std::abs(*point.gamma) <= 1 + 1e-12; }

// Near the open circuit the grid's lines crowd into one blot: they stop short of it.
constexpr double gridClearance = 0.12;

// Lights a curve: every dot of a solid line, one in three of a dotted one, three in six of a dashed one,
// counted along it.
void drawCurve(BrailleCanvas& canvas, const SmithCurve& curve, int on, int period) {
    // Distance in dots, carried from segment to segment so that the pattern does not restart at
    // each sample. With `on` 3 and `period` 6, distances from 0 to below 3 are lit and from 3 to
    // below 6 stay dark.
    double along = 0;
    for (std::size_t i = 0; i + 1 < curve.points.size(); ++i) {
        const std::complex<double> from = curve.points[i] * (dotSpan / 2);
        const std::complex<double> to = curve.points[i + 1] * (dotSpan / 2);
        // Keeps each step under half a dot, so that a solid line has no gaps: the real axis, 91
        // dots long, takes 183 steps, a segment of the sampled rim, about 0.4 dot, takes one.
        const int steps = 1 + static_cast<int>(std::abs(to - from) * 2);
        for (int step = 0; step < steps; ++step) {
            const std::complex<double> at = from + (to - from) * (static_cast<double>(step) / steps);
            const std::complex<double> gamma = at / (dotSpan / 2);
            const bool crowded = curve.line == SmithLine::grid && std::abs(gamma - 1.0) < gridClearance;
            if (static_cast<long long>(along) % period < on && !crowded) {
                const SmithDot dot = smithDot(gamma);
                canvas.light(dot.x, dot.y);
            }
            along += std::abs(to - from) / steps;
        }
    }
}

std::string vswrText(double vswr) {
    if (vswr >= 100) return siText(vswr, 3);
    char text[16];
    std::snprintf(text, sizeof text, "%.2f", vswr);
    return text;
}

std::string impedanceText(const ChartPoint& point) {
    if (!point.resistance) return "no impedance";
    // The sign goes before the j, so siText gets the magnitude alone. A point with a resistance
    // must have a reactance too, as only the resistance is tested.
    return siText(*point.resistance, 4) + (*point.reactance < 0 ? " - j" : " + j") + siText(std::fabs(*point.reactance), 4) +
           " ohms";
}

// The two lines of the table for one mark.
void putMark(ChartScreen& screen, int row, char mark, const ChartPoint& point) {
    std::string first = std::string(1, mark) + " " + chartFrequencyText(point.frequency);
    // Padded or cut to 17 characters, so that the VSWR starts at column 66 for every mark.
    first.resize(17, ' ');
    first += point.vswr ? "VSWR " + vswrText(*point.vswr) : "no VSWR";
    screen.put(row, panelColumn, first);
    screen.put(row + 1, panelColumn + 2, impedanceText(point));
}

}  // namespace

// The imaginary part is subtracted because y counts downwards. Gamma = 0 gives 45.5 on both axes,
// which lround takes to dot (46, 46); Gamma = 1 gives (91, 46).
SmithDot smithDot(std::complex<double> gamma) {
    return {static_cast<int>(std::lround((gamma.real() + 1) / 2 * dotSpan)),
            static_cast<int>(std::lround((1 - gamma.imag()) / 2 * dotSpan))};
}

ChartScreen smithChart(const std::vector<ChartTrace>& traces, double z0, GlyphEncoding encoding) {
    ChartScreen screen;
    // Without a first point there is nothing to draw and the screen stays blank. Later traces need
    // a point as well, since the table reads the front and back of each.
    if (traces.empty() || traces.front().points.empty()) return screen;
    screen.put(1, 1, bandChartTitle("Smith chart", traces, z0));

    // One canvas for each kind of line: braille merges their dots, while ASCII has one character a
    // cell and picks the rim before the VSWR circle and that before the grid.
    BrailleCanvas rim(smithColumns, smithRows), grid(smithColumns, smithRows), vswr2(smithColumns, smithRows);
    for (const SmithCurve& curve : smithCurves(curveSamples)) {
        if (curve.line == SmithLine::rim) drawCurve(rim, curve, 1, 1);
        if (curve.line == SmithLine::grid) drawCurve(grid, curve, 1, 3);
        if (curve.line == SmithLine::vswr2) drawCurve(vswr2, curve, 3, 6);
    }
    BrailleCanvas firstTrace(smithColumns, smithRows);
    for (const ChartPoint& point : traces.front().points)
        if (onChart(point)) {
            const SmithDot dot = smithDot(*point.gamma);
            firstTrace.light(dot.x, dot.y);
        }
    const bool braille = encoding == GlyphEncoding::utf8;
    for (int row = 0; row < smithRows; ++row)
        for (int column = 0; column < smithColumns; ++column) {
            // A cell with a point shows the points alone; the lines show in the others.
            const std::uint8_t points = firstTrace.cellDots(column, row);
            const std::uint8_t lines = rim.cellDots(column, row) | grid.cellDots(column, row) | vswr2.cellDots(column, row);
            char32_t shown = U' ';
            if (braille && (points || lines))
                shown = BrailleCanvas::brailleCharacter(points ? points : lines);
            else if (points)
                shown = static_cast<char32_t>(traces.front().mark);
            else if (rim.cellDots(column, row))
                shown = U'+';
            else if (vswr2.cellDots(column, row))
                shown = U':';
            else if (grid.cellDots(column, row))
                shown = U'.';
            screen.put(smithTopRow + row, 1 + column, std::u32string(1, shown));
        }
    // A cell is 2 dots wide and 4 high, so dot (46, 46) falls in column 24, row 13 of the screen.
    // The character replaces whatever the cell held.
    const auto putAt = [&](const ChartPoint& point, char mark) {
        if (!onChart(point)) return;
        const SmithDot dot = smithDot(*point.gamma);
        screen.put(smithTopRow + dot.y / 4, 1 + dot.x / 2, std::string(1, mark));
    };
    for (std::size_t t = 1; t < traces.size(); ++t)
        for (const ChartPoint& point : traces[t].points) putAt(point, traces[t].mark);

    screen.put(2, panelColumn, "mark frequency     VSWR");
    int row = 3;
    std::size_t offChart = 0;
    for (const ChartTrace& trace : traces) {
        if (traces.size() > 1) screen.put(row++, panelColumn, std::string(1, trace.mark) + " " + trace.name);
        putMark(screen, row, trace.marks.first, trace.points.front());
        putMark(screen, row + 2, trace.marks.last, trace.points.back());
        row += 4;
        if (const ChartPoint* lowest = lowestVswr(trace)) {
            putMark(screen, row, trace.marks.minimum, *lowest);
            row += 2;
        }
        // Marks go in after all the points. Where two of them share a cell the later one stays, so
        // the minimum covers the first or last point.
        putAt(trace.points.front(), trace.marks.first);
        putAt(trace.points.back(), trace.marks.last);
        if (const ChartPoint* lowest = lowestVswr(trace)) putAt(*lowest, trace.marks.minimum);
        for (const ChartPoint& point : trace.points) offChart += onChart(point) ? 0 : 1;
    }
    if (offChart > 0)
        screen.put(row, panelColumn, std::to_string(offChart) + (offChart == 1 ? " point" : " points") + " off the chart");

    const TraceMarks& marks = traces.front().marks;
    std::vector<std::string> key;
    key.push_back(std::string(1, marks.first) + " first  " + marks.last + " last  " + marks.minimum + " minimum VSWR");
    for (std::size_t t = 0; t < traces.size(); ++t)
        key.push_back((t == 0 && braille ? std::string("dots") : std::string(1, traces[t].mark)) + " " + traces[t].name);
    key.push_back(braille ? "solid |Gamma| = 1, real axis" : "+ |Gamma| = 1, real axis");
    key.push_back(braille ? "dashed VSWR 2" : ": VSWR 2");
    // The key ends on the row above the last, which is kept for the grid's values: four lines for
    // a single trace take rows 21 to 24.
    for (std::size_t i = 0; i < key.size(); ++i)
        screen.put(screenRows - static_cast<int>(key.size()) + static_cast<int>(i), panelColumn, key[i]);
    screen.put(screenRows, 1,
               std::string(braille ? " dotted" : " .") + ": r and x = 0.2, 0.5, 1, 2, 5; left short, right open");
    return screen;
}
