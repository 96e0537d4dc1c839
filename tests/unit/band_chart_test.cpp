#include "batch/vswr_chart.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "batch/band.h"

namespace {

std::string rowText(const ScreenGrid& grid, int row) {
    std::string text;
    for (const Cell& cell : grid[row - 1]) text.push_back(static_cast<char>(cell.code));
    return text;
}

// The columns of the plot (rows 2 to 21) that hold a point's "*", from the left.
std::vector<int> pointColumns(const ScreenGrid& grid) {
    std::vector<int> columns;
    for (int column = 1; column <= screenColumns; ++column)
        for (int row = 2; row <= 21; ++row)
            if (grid[row - 1][column - 1].code == '*') columns.push_back(column);
    return columns;
}

// Three points a decade apart: on the logarithmic scale the middle one stands halfway along the axis
// (columns 9 to 80), on the linear scale a tenth of the way. A band that starts at 0 has no logarithm
// and is drawn linearly.
TEST(VswrChart, PointsStandAtTheirFrequencyOnEitherScale) {
    struct Case {
        std::vector<double> frequencies;
        bool logarithmic;
        std::vector<int> columns;
    };
    const Case cases[] = {
        {{1e6, 1e7, 1e8}, true, {9, 45, 80}},
        {{1e6, 1e7, 1e8}, false, {9, 15, 80}},
        {{0, 1e7, 1e8}, true, {9, 16, 80}},
        {{1e3, 1e4, 1e5, 1e6}, true, {9, 33, 56, 80}},
    };
    for (const Case& c : cases) {
        std::vector<ChartPoint> points;
        for (const double frequency : c.frequencies) points.push_back({frequency, 2.0});
        EXPECT_EQ(pointColumns(vswrChart(points, 50, c.logarithmic)), c.columns)
            << c.frequencies.front() << " log " << c.logarithmic;
    }
}

// Of equal lowest VSWRs, the first across the band is the minimum: marked under the axis and named.
TEST(VswrChart, TheFirstOfEqualMinimaIsMarked) {
    const std::vector<ChartPoint> points = {{1e6, 1.5}, {2e6, 1.2}, {3e6, 1.2}, {4e6, std::nullopt}, {5e6, 1.2}};
    const ScreenGrid grid = vswrChart(points, 50, false);
    const std::string axis = rowText(grid, 22);
    EXPECT_EQ(axis.find('^'), 26u) << axis;  // column 27: a quarter of the way along
    EXPECT_EQ(axis.rfind('^'), 26u) << axis;
    EXPECT_NE(rowText(grid, 24).find(" minimum VSWR  1.20 at 2.000MHz"), std::string::npos) << rowText(grid, 24);
}

// The points are read from the text given, not from what may follow it in memory.
TEST(Sweep, ReadsItsPointsWithinTheTextGiven) {
    const std::string_view larger = "14M:14.35M:5123";
    const auto sweep = parseSweep(larger.substr(0, 12));
    ASSERT_TRUE(std::holds_alternative<SweepRange>(sweep));
    EXPECT_EQ(std::get<SweepRange>(sweep).points, 5u);
    EXPECT_TRUE(std::holds_alternative<std::string>(parseSweep(larger.substr(0, 11))));  // "14M:14.35M:"
}

}  // namespace
