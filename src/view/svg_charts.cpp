/*
 * Writes the requested charts as one SVG page, panel under panel. svgCharts first collects the
 * notes and height of each panel, because the root element states the total height before any
 * panel is written, and then has bandPanel or smithPanel append each one inside a shifted group.
 * The small helpers append elements to the same string, and path, which takes optional points,
 * serves both the grid lines and the traces. Colours go by a trace's index, so a trace looks the
 * same in its line, its marks and its key.
 */
#include "view/svg_charts.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "view/band_axes.h"
#include "view/band_chart.h"
#include "view/band_summary_text.h"
#include "view/chart_screen.h"
#include "view/smith_chart.h"
#include "view/smith_geometry.h"

namespace {

// Every chart is a panel 800 units wide; the page is 200 mm wide.
constexpr double pageWidth = 800;
// With 800 units across, 4 units make a millimetre.
constexpr double pageWidthMm = 200;
constexpr double lineHeight = 20;
constexpr double smithPanelHeight = 600;
// SVG's y grows downwards, so the top of the plot has the smaller number.
constexpr double plotLeft = 90, plotRight = 780, plotTop = 60, plotFoot = 400;
// The unit circle spans x 30 to 490 and y 80 to 540, which leaves room for the reactance labels
// around it and for the table on its right.
constexpr double smithCentreX = 260, smithCentreY = 310, smithRadius = 230;

std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", value);
    return text;
}

// Text with the characters that XML reserves escaped.
std::string escaped(std::string_view text) {
    // Bytes other than these four characters pass unchanged, so UTF-8 sequences such as the ohm
    // sign survive.
    std::string out;
    for (const char c : text) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else if (c == '"') out += "&quot;";
        else out += c;
    }
    return out;
}

// Only the content is escaped. The attributes go in as they are, so they must already be
// well-formed XML.
void text(std::string& svg, double x, double y, std::string_view content, std::string_view attributes = "") {
    svg += "<text x=\"" + number(x) + "\" y=\"" + number(y) + "\"";
    if (!attributes.empty()) (svg += ' ') += attributes;
    svg += '>';
    svg += escaped(content);
    svg += "</text>\n";
}

void line(std::string& svg, double x1, double y1, double x2, double y2, std::string_view style) {
    svg += "<line x1=\"" + number(x1) + "\" y1=\"" + number(y1) + "\" x2=\"" + number(x2) + "\" y2=\"" + number(y2) +
           "\" " + std::string(style) + "/>\n";
}

// A line through points, broken where a point has none.
void path(std::string& svg, const std::vector<std::optional<std::pair<double, double>>>& points, std::string_view style) {
    std::string d;
    bool drawing = false;
    for (const auto& point : points) {
        if (!point) {
            drawing = false;
            continue;
        }
        // The first point after a gap starts a new subpath with M, the following ones join with L.
        // Points (0, 0), (1, 1), none, (2, 2) give "M0.00 0.00 L1.00 1.00 M2.00 2.00", once substr
        // has dropped the leading blank.
        d += (drawing ? " L" : " M") + number(point->first) + " " + number(point->second);
        drawing = true;
    }
    if (!d.empty()) svg += "<path d=\"" + d.substr(1) + "\" fill=\"none\" " + std::string(style) + "/>\n";
}

// The white fill hides the trace under the ring, so a mark has to be drawn after its trace.
void mark(std::string& svg, double x, double y, char letter, const char* colour) {
    svg += "<circle cx=\"" + number(x) + "\" cy=\"" + number(y) + "\" r=\"5\" fill=\"white\" stroke=\"" + colour +
           "\" stroke-width=\"2\"/>\n";
    text(svg, x + 7, y - 7, std::string(1, letter), "font-weight=\"bold\"");
}

// A chart of the band is as tall as its plot, its axis and the lines under it: the key and the notes.
double bandPanelHeight(const std::vector<ChartTrace>& traces, const std::vector<std::string>& notes) {
    // Must agree with the rows that bandPanel writes, which has a key only for two or more traces.
    // Two traces and one note give 400 + 40 + 3 * 20 = 500, with the last baseline at 490.
    const std::size_t keyLines = traces.size() > 1 ? traces.size() : 0;
    return plotFoot + 40 + lineHeight * static_cast<double>(keyLines + notes.size());
}

// The index wraps around, so colours repeat when there are more traces than colours.
std::string traceStyle(std::size_t index) {
    return std::string("stroke=\"") + traceColours[index % std::size(traceColours)] + "\" stroke-width=\"3\"";
}

void bandPanel(std::string& svg, const ChartRequest& request, const std::vector<ChartTrace>& traces, double z0,
               bool logarithmic, const std::vector<std::string>& notes) {
    const bool vswr = request.kind == ChartKind::vswr;
    const ValueScale scale = valueScaleOf(request, traces);
    const FrequencyAxis axis = frequencyAxisOf(traces, logarithmic);
    const auto x = [&](double frequency) { return plotLeft + axis.fraction(frequency) * (plotRight - plotLeft); };
    // A fraction of 0 lies at 400, 0.5 at 230 and 1 at 60. Clamping keeps a value beyond the scale
    // on the frame's edge instead of outside the plot.
    const auto y = [&](double fraction) { return plotFoot - std::clamp(fraction, 0.0, 1.0) * (plotFoot - plotTop); };
    svg += std::string("<g id=\"") + (vswr ? "vswr" : "return-loss") + "-chart\">\n";
    text(svg, 20, 30, bandChartTitle(vswr ? "VSWR" : "Return loss", traces, z0), "font-size=\"18\"");
    svg += "<rect x=\"" + number(plotLeft) + "\" y=\"" + number(plotTop) + "\" width=\"" + number(plotRight - plotLeft) +
           "\" height=\"" + number(plotFoot - plotTop) + "\" fill=\"none\" stroke=\"black\"/>\n";
    // The scale's two ends join the grid values, so that they get a line and a label too: 1 and
    // the end for VSWR, the end and 0 for return loss.
    std::vector<double> labelled = scale.gridValues;
    labelled.push_back(vswr ? 1 : scale.end);
    labelled.push_back(vswr ? scale.end : 0);
    for (const double value : labelled) {
        const double at = y(scale.fraction(value));
        line(svg, plotLeft, at, plotRight, at, "stroke=\"#999999\" stroke-dasharray=\"4 4\"");
        text(svg, plotLeft - 8, at + 5, valueText(request.kind, value), "text-anchor=\"end\"");
    }
    for (const double tick : frequencyTicks(axis)) {
        line(svg, x(tick), plotTop, x(tick), plotFoot, "stroke=\"#cccccc\"");
        text(svg, x(tick), plotFoot + 22, chartFrequencyText(tick), "text-anchor=\"middle\"");
    }
    for (std::size_t t = 0; t < traces.size(); ++t) {
        std::vector<std::optional<std::pair<double, double>>> points;
        for (const ChartPoint& point : traces[t].points) {
            // A point without a value is passed on as a gap, so that the line is not drawn across
            // frequencies where the chart has nothing to show.
            const auto value = chartValue(request.kind, point);
            if (value) points.push_back(std::pair{x(point.frequency), y(scale.fraction(*value))});
            else points.push_back(std::nullopt);
        }
        path(svg, points, traceStyle(t));
        if (const ChartPoint* lowest = lowestVswr(traces[t]))
            mark(svg, x(lowest->frequency), y(scale.fraction(*chartValue(request.kind, *lowest))), traces[t].marks.minimum,
                 traceColours[t % std::size(traceColours)]);
    }
    // The first baseline lies below the tick labels at plotFoot + 22. Key and notes share this
    // counter, so the notes move down by the key's height.
    double row = plotFoot + 50;
    if (traces.size() > 1)
        for (std::size_t t = 0; t < traces.size(); ++t, row += lineHeight) {
            line(svg, 20, row - 5, 50, row - 5, traceStyle(t));
            text(svg, 58, row, traces[t].name);
        }
    for (const std::string& note : notes) {
        text(svg, 20, row, withAtOrBelowGlyph(note));  // the file is UTF-8
        row += lineHeight;
    }
    svg += "</g>\n";
}

void smithPanel(std::string& svg, const std::vector<ChartTrace>& traces, double z0) {
    // Gamma's real part runs to the right and its imaginary part upwards, hence the minus sign in
    // y: Gamma = j lies at (260, 80).
    const auto x = [](std::complex<double> gamma) { return smithCentreX + gamma.real() * smithRadius; };
    const auto y = [](std::complex<double> gamma) { return smithCentreY - gamma.imag() * smithRadius; };
    svg += "<g id=\"smith-chart\">\n";
    text(svg, 20, 30, bandChartTitle("Smith chart", traces, z0), "font-size=\"18\"");
    for (const SmithCurve& curve : smithCurves(360)) {
        std::vector<std::optional<std::pair<double, double>>> points;
        // These points all have values, so each curve is a single unbroken path; the optional is
        // there only to suit path.
        for (const std::complex<double> gamma : curve.points) points.push_back(std::pair{x(gamma), y(gamma)});
        const char* style = curve.line == SmithLine::grid    ? "stroke=\"#aaaaaa\" stroke-width=\"1\""
                            : curve.line == SmithLine::vswr2 ? "stroke=\"#40a040\" stroke-width=\"1.5\" stroke-dasharray=\"6 4\""
                                                             : "stroke=\"black\" stroke-width=\"1.5\"";
        path(svg, points, style);
        if (curve.line != SmithLine::grid) continue;
        char label[16];
        // The %g form gives "0.2" or "-5" without trailing zeros; the sign tells the arcs below
        // the real axis from those above.
        std::snprintf(label, sizeof label, "%g", curve.value);
        // A resistance at its circle's left crossing of the real axis, a reactance just outside the rim.
        const std::complex<double> at = curve.reactance ? curve.points.front() * 1.06
                                                        : std::complex<double>((curve.value - 1) / (curve.value + 1), 0);
        // A resistance label moves 3 right and 4 up to clear the crossing, so r = 1 is written
        // beside the centre. A reactance label is centred on its spot, with 4 down to balance the
        // text's height.
        text(svg, x(at) + (curve.reactance ? 0 : 3), y(at) + (curve.reactance ? 4 : -4), label,
             "font-size=\"11\" fill=\"#666666\"" + std::string(curve.reactance ? " text-anchor=\"middle\"" : ""));
    }
    // The rim from smithCurves lies under the grid, which comes later in the list. This circle
    // covers the grid's ends and carries an id.
    svg += "<circle id=\"smith-unit-circle\" cx=\"" + number(smithCentreX) + "\" cy=\"" + number(smithCentreY) + "\" r=\"" +
           number(smithRadius) + "\" fill=\"none\" stroke=\"black\" stroke-width=\"1.5\"/>\n";
    const double tableX = smithCentreX + smithRadius + 30;
    double row = 80;
    for (std::size_t t = 0; t < traces.size(); ++t) {
        const ChartTrace& trace = traces[t];
        const char* colour = traceColours[t % std::size(traceColours)];
        std::vector<std::optional<std::pair<double, double>>> points;
        // The 1e-12 keeps loads on the rim whose |Gamma| rounding has carried just past 1.
        for (const ChartPoint& point : trace.points)
            if (point.gamma && std::abs(*point.gamma) <= 1 + 1e-12) points.push_back(std::pair{x(*point.gamma), y(*point.gamma)});
        path(svg, points, traceStyle(t) + " stroke-linejoin=\"round\" stroke-linecap=\"round\"");
        line(svg, tableX, row - 5, tableX + 30, row - 5, traceStyle(t));
        text(svg, tableX + 38, row, trace.name);
        row += 26;
        // A point off the chart gets no ring but still has its table entry. The entry takes 46
        // units even without an impedance line, so a trace with three marks takes 26 + 3 * 46 =
        // 164, and two such traces end at 408, above the legend at 540.
        const auto marked = [&](char letter, const ChartPoint& point) {
            if (point.gamma && std::abs(*point.gamma) <= 1 + 1e-12) mark(svg, x(*point.gamma), y(*point.gamma), letter, colour);
            std::string first = std::string(1, letter) + "  " + chartFrequencyText(point.frequency);
            text(svg, tableX, row, first, "font-weight=\"bold\"");
            text(svg, tableX + 130, row, point.vswr ? "VSWR " + number(*point.vswr) : "no VSWR");
            row += 20;
            // The reactance is read on the strength of this test alone, so the two must be present
            // together.
            if (point.resistance)
                text(svg, tableX + 18, row,
                     siText(*point.resistance, 4) + (*point.reactance < 0 ? " \xE2\x88\x92 j" : " + j") +
                         siText(std::fabs(*point.reactance), 4) + " \xCE\xA9");
            row += 26;
        };
        // Rings drawn later cover earlier ones, so the minimum stays visible where it is also the
        // first or last point.
        marked(trace.marks.first, trace.points.front());
        marked(trace.marks.last, trace.points.back());
        if (const ChartPoint* lowest = lowestVswr(trace)) marked(trace.marks.minimum, *lowest);
    }
    // One legend serves all the traces and shows the first one's marks. The panel therefore needs
    // at least one trace, and each trace at least one point.
    const TraceMarks& marks = traces.front().marks;
    text(svg, tableX, smithPanelHeight - 60,
         std::string(1, marks.first) + " first, " + marks.last + " last, " + marks.minimum + " minimum VSWR");
    text(svg, tableX, smithPanelHeight - 40, "dashed: VSWR 2");
    svg += "</g>\n";
}

}  // namespace

std::string svgCharts(const std::vector<ChartRequest>& charts, const std::vector<ChartTrace>& traces, double z0,
                      bool logarithmic, const ChartNotes& notesOf) {
    std::vector<std::vector<std::string>> notes;
    std::vector<double> heights;
    double height = 0;
    for (const ChartRequest& chart : charts) {
        // The Smith panel shows no notes and notesOf is not asked for any, but an empty list is
        // still stored so that notes[i] and heights[i] belong to charts[i].
        notes.push_back(chart.kind == ChartKind::smith ? std::vector<std::string>{} : notesOf(chart.kind));
        heights.push_back(chart.kind == ChartKind::smith ? smithPanelHeight : bandPanelHeight(traces, notes.back()));
        height += heights.back();
    }
    // Height is converted at the same scale as the width, which keeps circles round: a Smith panel
    // of 600 and a band panel of 440 make 1040 units, or 260 mm.
    std::string svg = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                      number(pageWidthMm) + "mm\" height=\"" + number(height * pageWidthMm / pageWidth) + "mm\" viewBox=\"0 0 " +
                      number(pageWidth) + " " + number(height) +
                      "\" font-family=\"DejaVu Sans, Helvetica, Arial, sans-serif\" font-size=\"14\">\n"
                      "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    double top = 0;
    for (std::size_t i = 0; i < charts.size(); ++i) {
        // The shift lets each panel use coordinates that start at 0, whatever stands above it.
        svg += "<g transform=\"translate(0 " + number(top) + ")\">\n";
        if (charts[i].kind == ChartKind::smith) smithPanel(svg, traces, z0);
        else bandPanel(svg, charts[i], traces, z0, logarithmic, notes[i]);
        svg += "</g>\n";
        top += heights[i];
    }
    return svg + "</svg>\n";
}
