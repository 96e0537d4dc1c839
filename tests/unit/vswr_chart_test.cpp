#include "batch/vswr_chart.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string rowText(const ScreenGrid& grid, int row) {
    std::string text;
    for (const Cell& cell : grid[row - 1]) text += static_cast<char>(cell.code);
    return text.substr(0, text.find_last_not_of(' ') + 1);
}

char at(const ScreenGrid& grid, int row, int column) { return static_cast<char>(grid[row - 1][column - 1].code); }

// Each mark is its own: "^" on the top row for a point above the scale, "x" there for one without a
// VSWR, "o" on the axis under the minimum; the minimum is the last line, so that `tail -1` prints it.
TEST(VswrChart, EveryMarkMeansOneThingAndTheMinimumIsTheLastLine) {
    // Columns 9 to 80 span the band: 14.1 MHz stands at column 33, 14.2 MHz at 56, 14.3 MHz at 80.
    const ScreenGrid grid = vswrChart({{14e6, 1.2}, {14.1e6, 50}, {14.2e6, std::nullopt}, {14.3e6, 1.1}}, 50, false);
    EXPECT_EQ(at(grid, 2, 33), '^');
    EXPECT_EQ(at(grid, 2, 56), 'x');
    EXPECT_EQ(at(grid, 22, 80), 'o');
    EXPECT_EQ(rowText(grid, 22).find_first_of("^xo*"), 79u) << "nothing else marks the axis";
    EXPECT_EQ(rowText(grid, 24), "");
    EXPECT_EQ(rowText(grid, 25), " minimum VSWR  1.10 at 14.300MHz");

    const ScreenGrid none = vswrChart({{1e6, std::nullopt}, {2e6, std::nullopt}}, 75, false);
    EXPECT_EQ(at(none, 2, 9), 'x');
    EXPECT_EQ(at(none, 2, 80), 'x');
    EXPECT_EQ(rowText(none, 22).find('o'), std::string::npos);
    EXPECT_EQ(rowText(none, 25), " no point has a VSWR");
}

}  // namespace
