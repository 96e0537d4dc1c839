// The charts of a run across a band on the screen: where each point lands, the scales, the ticks, and a
// second trace beside the load's.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "view/band_axes.h"
#include "view/band_chart.h"
#include "view/chart_request.h"
#include "view/smith_chart.h"

namespace {

constexpr double z0 = 50;

ChartPoint loadAt(double frequency, double resistance, double reactance) {
    return chartPointOf(frequency, ImpedanceRegister{resistance, reactance, Form::series}, z0);
}

// The row and column of the cell and the bit of the dot that Gamma lights, worked out here from the
// loads' own impedance: 92 by 92 dots over the unit square, two across and four down a cell.
struct ExpectedDot {
    int row;
    int column;
    unsigned bit;
};
ExpectedDot dotOf(double resistance, double reactance) {
    const std::complex<double> z(resistance / z0, reactance / z0);
    const std::complex<double> gamma = (z - 1.0) / (z + 1.0);
    const int x = static_cast<int>(std::lround((gamma.real() + 1) / 2 * 91));
    const int y = static_cast<int>(std::lround((1 - gamma.imag()) / 2 * 91));
    static constexpr unsigned bits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};
    return {2 + y / 4, 1 + x / 2, bits[y % 4][x % 2]};
}

struct Load {
    double resistance;
    double reactance;
};
// Loads all over the chart, none of them a band edge or the minimum (those carry letters).
const std::vector<Load> spreadLoads = {{25, 25}, {100, -50}, {10, 0}, {200, 200}, {50, -20}, {0, 50}, {5, -5}, {150, 0}};

ChartTrace traceOf(const std::vector<Load>& loads) {
    std::vector<ChartPoint> points{loadAt(1e6, 50, 0)};  // first, and the minimum VSWR
    double frequency = 2e6;
    for (const Load& load : loads) {
        points.push_back(loadAt(frequency, load.resistance, load.reactance));
        frequency += 1e6;
    }
    points.push_back(loadAt(frequency, 1000, 1000));  // last
    return loadTrace(std::move(points));
}

TEST(SmithChart, EachPointLightsTheDotItsGammaFallsIn) {
    const ChartScreen braille = smithChart({traceOf(spreadLoads)}, z0, GlyphEncoding::utf8);
    const ChartScreen ascii = smithChart({traceOf(spreadLoads)}, z0, GlyphEncoding::asciiStandIns);
    for (const Load& load : spreadLoads) {
        const ExpectedDot dot = dotOf(load.resistance, load.reactance);
        SCOPED_TRACE(std::to_string(load.resistance) + " + j" + std::to_string(load.reactance));
        const char32_t cell = braille.at(dot.row, dot.column);
        ASSERT_GE(cell, U'\u2800');
        ASSERT_LE(cell, U'\u28FF');
        EXPECT_TRUE((cell - U'\u2800') & dot.bit) << "the cell holds U+" << std::hex << static_cast<unsigned>(cell);
        EXPECT_EQ(ascii.at(dot.row, dot.column), U'*');
    }
}

TEST(SmithChart, MarksTheEdgesAndTheMinimumAndListsThem) {
    const ChartScreen screen = smithChart({traceOf(spreadLoads)}, z0, GlyphEncoding::asciiStandIns);
    const ExpectedDot centre = dotOf(50, 0);
    EXPECT_TRUE(screen.at(centre.row, centre.column) == U'S' || screen.at(centre.row, centre.column) == U'M');
    const ExpectedDot last = dotOf(1000, 1000);
    EXPECT_EQ(screen.at(last.row, last.column), U'E');
    std::string text;
    screen.appendText(text);
    EXPECT_NE(text.find("S 1MHz           VSWR 1.00"), std::string::npos) << text;
    EXPECT_NE(text.find("E 10MHz          VSWR 40.03"), std::string::npos) << text;
    EXPECT_NE(text.find("  1k + j1k ohms"), std::string::npos) << text;
    EXPECT_NE(text.find("  50 + j0 ohms"), std::string::npos) << "no reactance is + j0\n" << text;
    EXPECT_NE(text.find("M 1MHz"), std::string::npos) << text;
}

TEST(SmithChart, APointOffTheChartIsCountedAndNotDrawn) {
    // -25 ohms reflects more than it takes: |Gamma| = 3, far left of the rim, which clamps nothing into
    // the field; an empty register has no Gamma at all.
    ChartTrace trace = traceOf({{-25, 0}});
    trace.points.insert(trace.points.begin() + 1, chartPointOf(1.5e6, ImpedanceRegister{}, z0));
    const ChartScreen screen = smithChart({trace}, z0, GlyphEncoding::asciiStandIns);
    std::string text;
    screen.appendText(text);
    EXPECT_NE(text.find("2 points off the chart"), std::string::npos) << text;
    int traced = 0;
    for (int row = 2; row <= 24; ++row)
        for (int column = 1; column <= 46; ++column) traced += screen.at(row, column) == U'*' ? 1 : 0;
    EXPECT_EQ(traced, 0) << text;  // only the marked edges (S, M at the centre and E) are on the chart
}

TEST(SmithChart, TheRimAndTheCircleOfVswr2StandWhereTheyShould) {
    const ChartScreen screen = smithChart({traceOf({})}, z0, GlyphEncoding::asciiStandIns);
    // The short circuit at the left end of the real axis, the open circuit at its right end, +j50 at the top.
    EXPECT_EQ(screen.at(2 + 45 / 4, 1), U'+');
    EXPECT_EQ(screen.at(2 + 45 / 4, 46), U'+');
    EXPECT_EQ(screen.at(2, 23), U'+');
    // Every cell of the circle of VSWR 2 lies at |Gamma| = 1/3, within the cell's own size.
    int circleCells = 0;
    for (int row = 2; row <= 24; ++row)
        for (int column = 1; column <= 46; ++column) {
            if (screen.at(row, column) != U':') continue;
            ++circleCells;
            const double u = ((column - 1) * 2 + 0.5) / 91 * 2 - 1, v = 1 - ((row - 2) * 4 + 1.5) / 91 * 2;
            EXPECT_NEAR(std::hypot(u, v), 1.0 / 3, 0.06) << "row " << row << " column " << column;
        }
    EXPECT_GT(circleCells, 10);
}

TEST(SmithChart, ASecondTraceHasItsMarksAndItsLinesInTheKeyAndTheTable) {
    ChartTrace matched{"matched", 'o', {'s', 'e', 'm'}, "matched",
                       {loadAt(1e6, 45, 5), loadAt(2e6, 60, -30), loadAt(3e6, 50, 1), loadAt(4e6, 80, 40)}};
    const ChartScreen screen = smithChart({traceOf(spreadLoads), matched}, z0, GlyphEncoding::utf8);
    const ExpectedDot middle = dotOf(60, -30);
    EXPECT_EQ(screen.at(middle.row, middle.column), U'o');
    const ExpectedDot first = dotOf(45, 5);
    EXPECT_EQ(screen.at(first.row, first.column), U's');
    const ExpectedDot last = dotOf(80, 40);
    EXPECT_EQ(screen.at(last.row, last.column), U'e');
    std::string text;
    screen.appendText(text);
    for (const char* line : {"o matched", "dots X at the end of the keys", "s 1MHz           VSWR 1.16", "m 3MHz"})
        EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
}

// The rows of a VSWR chart with one note: the plot from row 2 to 22, the axis on 23.
constexpr int topRow = 2, footRow = 22;
int columnOfFraction(double fraction) { return 9 + static_cast<int>(std::lround(fraction * 71)); }

TEST(VswrChart, EachPointStandsAtItsVswrOrHasTheMarkOfWhereItIs) {
    // 50 points from 1 to 50 MHz on a scale fixed at 3: VSWR 2 is halfway up the 20 rows.
    std::vector<ChartPoint> points;
    for (int i = 1; i <= 5; ++i) points.push_back(loadAt(i * 1e6, 50, 0));
    points[1] = loadAt(2e6, 100, 0);   // VSWR 2
    points[2] = loadAt(3e6, 500, 0);   // VSWR 10: above the scale
    points[3] = loadAt(4e6, 0, 50);    // no VSWR: all reflected
    points[4] = loadAt(5e6, 150, 0);   // VSWR 3: the top row
    const ChartScreen screen =
        bandChart({ChartKind::vswr, 3.0}, {loadTrace(points)}, z0, false, {" a note"}, GlyphEncoding::asciiStandIns);
    EXPECT_EQ(screen.at(footRow, columnOfFraction(0)), U'M');  // the minimum, 50 ohms
    EXPECT_EQ(screen.at((topRow + footRow) / 2, columnOfFraction(0.25)), U'*');
    EXPECT_EQ(screen.at(topRow, columnOfFraction(0.5)), U'^');
    EXPECT_EQ(screen.at(topRow, columnOfFraction(0.75)), U'?');
    EXPECT_EQ(screen.at(topRow, columnOfFraction(1)), U'*');
    std::string text;
    screen.appendText(text);
    EXPECT_EQ(text.substr(text.rfind('\n', text.size() - 2) + 1), " a note\n");
    // The scale's ends and its grid lines, labelled at the left; VSWR 2 on the middle row.
    for (const auto& [row, label] : std::vector<std::pair<int, std::string>>{
             {topRow, "   3.00+"}, {(topRow + footRow) / 2, "   2.00+ . ."}, {footRow, "   1.00+"}})
        EXPECT_EQ(text.substr(text.find('\n' + label) + 1, label.size()), label) << row << "\n" << text;
}

TEST(VswrChart, AMinimumAboveAFixedScaleKeepsTheMarkOfAPointAboveIt) {
    const std::vector<ChartPoint> points = {loadAt(1e6, 200, 0), loadAt(2e6, 150, 0)};  // VSWR 4 and 3
    const ChartScreen screen =
        bandChart({ChartKind::vswr, 2.0}, {loadTrace(points)}, z0, false, {" a note"}, GlyphEncoding::asciiStandIns);
    EXPECT_EQ(screen.at(topRow, columnOfFraction(0)), U'^');
    EXPECT_EQ(screen.at(topRow, columnOfFraction(1)), U'^');
}

// The columns of the plot that hold a point's "*" (or the minimum's "M"), from the left.
std::vector<int> pointColumns(const ChartScreen& screen) {
    std::vector<int> columns;
    for (int column = 1; column <= screenColumns; ++column)
        for (int row = topRow; row <= footRow; ++row)
            if (screen.at(row, column) == U'*' || screen.at(row, column) == U'M') columns.push_back(column);
    return columns;
}

// Points a decade apart: on the logarithmic scale each decade takes the same width, on the linear scale
// the first decade a tenth of the axis.
TEST(VswrChart, PointsStandAtTheirFrequencyOnEitherScale) {
    struct Case {
        std::vector<double> frequencies;
        bool logarithmic;
        std::vector<double> fractions;
    };
    const Case cases[] = {
        {{1e6, 1e7, 1e8}, true, {0, 0.5, 1}},
        {{1e6, 1e7, 1e8}, false, {0, 0.1 / 1.1 + 0.0, 1}},
        {{1e3, 1e4, 1e5, 1e6}, true, {0, 1.0 / 3, 2.0 / 3, 1}},
    };
    for (const Case& c : cases) {
        std::vector<ChartPoint> points;
        for (const double frequency : c.frequencies) points.push_back(loadAt(frequency, 100, 0));  // VSWR 2
        std::vector<int> columns;
        for (double fraction : c.fractions) {
            if (!c.logarithmic && fraction > 0 && fraction < 1)
                fraction = (c.frequencies[1] - c.frequencies[0]) / (c.frequencies.back() - c.frequencies[0]);
            columns.push_back(columnOfFraction(fraction));
        }
        const ChartScreen screen =
            bandChart({ChartKind::vswr, 3.0}, {loadTrace(points)}, z0, c.logarithmic, {" a note"}, GlyphEncoding::asciiStandIns);
        EXPECT_EQ(pointColumns(screen), columns) << c.frequencies.front() << " log " << c.logarithmic;
    }
}

// Of equal lowest VSWRs, the first across the band is the minimum: marked at its point and named.
TEST(VswrChart, TheFirstOfEqualMinimaIsMarked) {
    const std::vector<ChartPoint> points = {loadAt(1e6, 75, 0), loadAt(2e6, 60, 0), loadAt(3e6, 60, 0),
                                            loadAt(4e6, 0, 50), loadAt(5e6, 60, 0)};
    const std::vector<ChartTrace> traces = {loadTrace(points)};
    const ChartScreen screen = bandChart({ChartKind::vswr, 2.0}, traces, z0, false, minimumNotes(ChartKind::vswr, traces),
                                         GlyphEncoding::asciiStandIns);
    std::vector<int> marked;
    for (int column = 1; column <= screenColumns; ++column)
        for (int row = topRow; row <= footRow; ++row)
            if (screen.at(row, column) == U'M') marked.push_back(column);
    EXPECT_EQ(marked, std::vector<int>{columnOfFraction(0.25)});
    std::string text;
    screen.appendText(text);
    EXPECT_NE(text.find("\n M minimum VSWR  1.20 at 2.000MHz\n"), std::string::npos) << text;
}

TEST(ReturnLossChart, ZeroDbAtTheTopAndAPerfectMatchBelowTheFoot) {
    const std::vector<ChartPoint> points = {loadAt(1e6, 50, 0), loadAt(2e6, 150, 0), loadAt(3e6, 100, 0)};
    // 150 ohms: 6.02 dB; 100 ohms: 9.54 dB; 50 ohms: a perfect match.
    const ChartScreen screen =
        bandChart({ChartKind::returnLoss, 20.0}, {loadTrace(points)}, z0, false, {" a note"}, GlyphEncoding::asciiStandIns);
    EXPECT_EQ(screen.at(footRow, columnOfFraction(0)), U'M');
    EXPECT_EQ(screen.at(footRow - static_cast<int>(std::lround((1 - 6.0206 / 20) * 20)), columnOfFraction(0.5)), U'*');
    EXPECT_EQ(screen.at(footRow - static_cast<int>(std::lround((1 - 9.5424 / 20) * 20)), columnOfFraction(1)), U'*');
    EXPECT_EQ(screen.at(topRow, 4), U'0');
}

TEST(VswrChart, ASecondTraceIsNamedInAKeyAboveTheNotes) {
    const std::vector<ChartPoint> load = {loadAt(1e6, 100, 0), loadAt(2e6, 25, 0)};
    const std::vector<ChartPoint> better = {loadAt(1e6, 60, 0), loadAt(2e6, 50, 0)};
    const std::vector<ChartTrace> traces = {loadTrace(load), {"matched", 'o', {'s', 'e', 'm'}, "matched", better}};
    const ChartScreen screen =
        bandChart({ChartKind::vswr, 2.0}, traces, z0, false, minimumNotes(ChartKind::vswr, traces), GlyphEncoding::utf8);
    std::string text;
    screen.appendText(text);
    EXPECT_NE(text.find(" * X at the end of the keys   o matched"), std::string::npos) << text;
    EXPECT_NE(text.find(" M minimum VSWR  2.00 at 1.000MHz, X at the end of the keys\n m minimum VSWR  1.00 at 2.000MHz, matched\n"),
              std::string::npos)
        << text;
    // Three foot lines leave the plot rows 2 to 20; the matched load's minimum at the foot, the last column.
    EXPECT_EQ(screen.at(20, 80), U'm');
    EXPECT_EQ(screen.at(20 - static_cast<int>(std::lround(0.2 * 18)), 9), U'o');
}

TEST(FrequencyTicks, FourToSixRoundFrequenciesInsideTheBand) {
    struct Case {
        double first, last;
        bool logarithmic;
        std::vector<double> ticks;
    };
    const std::vector<Case> cases = {
        {14e6, 14.35e6, false, {14e6, 14.1e6, 14.2e6, 14.3e6}},
        {1e6, 30e6, false, {5e6, 10e6, 15e6, 20e6, 25e6, 30e6}},
        {144e6, 148e6, false, {144e6, 145e6, 146e6, 147e6, 148e6}},
        {1e3, 1e9, true, {1e3, 1e5, 1e7, 1e9}},  // seven decades: every other one
        {1e6, 100e6, true, {1e6, 3e6, 10e6, 30e6, 100e6}},
        {1e6, 10e6, true, {1e6, 2e6, 5e6, 10e6}},
        {7e6, 7e6, false, {7e6}},
    };
    for (const Case& c : cases) {
        const std::vector<double> ticks = frequencyTicks({c.first, c.last, c.logarithmic});
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.first << " to " << c.last;
        for (std::size_t i = 0; i < ticks.size(); ++i) EXPECT_NEAR(ticks[i], c.ticks[i], c.ticks[i] * 1e-12) << c.first;
    }
}

TEST(ChartList, ReadsKindsAndScalesAndRefusesWhatIsNoChart) {
    using Charts = std::vector<ChartRequest>;
    EXPECT_EQ(std::get<Charts>(parseChartList("smith,vswr")), (Charts{{ChartKind::smith, {}}, {ChartKind::vswr, {}}}));
    EXPECT_EQ(std::get<Charts>(parseChartList("vswr:3,rl:25.5")),
              (Charts{{ChartKind::vswr, 3.0}, {ChartKind::returnLoss, 25.5}}));
    EXPECT_EQ(std::get<Charts>(parseChartList("vswr:100,rl:100")),
              (Charts{{ChartKind::vswr, 100.0}, {ChartKind::returnLoss, 100.0}}));  // the highest scales
    for (const char* refused : {"smith:2", "vswr:1", "vswr:0.5", "vswr:101", "vswr:", "vswr:3x", "rl:0", "rl:-5",
                                "rl:100.5",
                                "vswr,vswr:3", "smith,", "polar", "", "vswr:nan", "rl:inf"})
        EXPECT_TRUE(std::holds_alternative<std::string>(parseChartList(refused))) << refused;
    EXPECT_TRUE(namesCharts("smith,vswr:x"));
    EXPECT_FALSE(namesCharts("keys.txt"));
    EXPECT_FALSE(namesCharts("smith,keys.txt"));
}

}  // namespace
