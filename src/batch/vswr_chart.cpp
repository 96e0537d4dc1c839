/*
 * Draws a band's VSWR values as characters in a screen grid. The points are read twice: first for
 * the top of the scale, which fixes the labels and the rows, then to place each mark and remember
 * the lowest. Later writes replace earlier ones in the same cell, so the axis has to be drawn
 * before the mark of the minimum.
 */
#include "batch/vswr_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <string_view>

#include "text/fixed_format.h"

namespace {

// Rows and columns count from 1. Rows 2 to 21 hold the plot, so VSWR 1 and the top of the scale
// lie 19 steps apart.
constexpr int titleRow = 1;
constexpr int topRow = 2;
constexpr int footRow = 21;
constexpr int axisRow = 22;
constexpr int edgeRow = 23;
constexpr int minimumRow = 25;  // the last line, which `tail -1` prints
constexpr int axisColumn = 8;
constexpr int firstColumn = 9;  // of the plot, up to column 80
constexpr double highestScale = 10;

constexpr char verticalLine = '\xB3';
constexpr char horizontalLine = '\xC4';
constexpr char corner = '\xC0';

// Takes a row and column from 1 and drops what would run past the right edge. The cast keeps
// line-drawing codes above 0x7F intact where char is signed.
void put(ScreenGrid& grid, int row, int column, std::string_view text) {
    for (const char c : text) {
        if (column > screenColumns) return;
        grid[row - 1][column - 1] = Cell{static_cast<std::uint8_t>(c), white, black};
        ++column;
    }
}

// The top of the scale: the highest VSWR rounded up to a step that reads well.
double scaleTop(const std::vector<ChartPoint>& points) {
    // Starts at 1, so a band without any VSWR gets the scale 1.5 and the division by top - 1 is
    // never by zero. A highest value of 2.4 gives 3; values above 10 count as 10.
    double highest = 1;
    for (const ChartPoint& point : points)
        if (point.vswr) highest = std::max(highest, std::min(*point.vswr, highestScale));
    for (const double step : {1.5, 2.0, 3.0, 5.0})
        if (highest <= step) return step;
    return highestScale;
}

std::string frequencyText(double frequency) {
    std::string text = engineeringText(frequency);
    // Without leading blanks the text fits inside a sentence, and its size gives the true width
    // for right alignment.
    text.erase(0, text.find_first_not_of(' '));
    return text + "Hz";
}

std::string vswrText(double vswr) {
    char text[16];
    // Five characters hold "10.00", so the scale labels line up and stay left of the axis in
    // column 8.
    std::snprintf(text, sizeof text, "%5.2f", vswr);
    return text;
}

}  // namespace

ScreenGrid vswrChart(const std::vector<ChartPoint>& points, double z0, bool logarithmic) {
    ScreenGrid grid{};
    // front and back need at least one point; without one the grid stays as initialised.
    if (points.empty()) return grid;
    const double first = points.front().frequency;
    const double last = points.back().frequency;
    char z0Text[32];
    std::snprintf(z0Text, sizeof z0Text, "%g", z0);
    put(grid, titleRow, 1,
        std::string(" VSWR against Z0 = ") + z0Text + " ohms, " + frequencyText(first) + " to " +
            frequencyText(last) + ", " + std::to_string(points.size()) + (points.size() == 1 ? " point" : " points"));

    const double top = scaleTop(points);
    const int plotRows = footRow - topRow;
    for (int row = topRow; row <= footRow; ++row) put(grid, row, axisColumn, std::string(1, verticalLine));
    put(grid, topRow, 1, vswrText(top));
    // Labels row 11 with that row's own value, 10 of 19 steps up: a top of 3 gives 1 + 2 * 10 /
    // 19, shown as 2.05.
    put(grid, (topRow + footRow) / 2, 1, vswrText(1 + (top - 1) * (footRow - (topRow + footRow) / 2) / plotRows));
    put(grid, footRow, 1, vswrText(1));
    put(grid, axisRow, axisColumn, std::string(1, corner) + std::string(screenColumns - axisColumn, horizontalLine));

    // Where a frequency stands along the axis.
    const bool onLogScale = logarithmic && first > 0 && last > first;
    // A single frequency has no span to divide by and goes to column 44. On a linear axis from 1
    // to 3 MHz, 2 MHz is halfway: 35.5 of 71 steps, rounded to 36, column 45. The logarithm needs
    // a first frequency above zero, else the axis is linear.
    const auto position = [&](double frequency) {
        if (!(last > first)) return (firstColumn + screenColumns) / 2;
        const double fraction = onLogScale ? std::log(frequency / first) / std::log(last / first)
                                           : (frequency - first) / (last - first);
        return firstColumn + static_cast<int>(std::lround(fraction * (screenColumns - firstColumn)));
    };
    const ChartPoint* lowest = nullptr;
    for (const ChartPoint& point : points) {
        const int column = position(point.frequency);
        if (!point.vswr || *point.vswr > top) {
            put(grid, topRow, column, point.vswr ? "^" : "x");
            continue;
        }
        // With a top of 3, VSWR 2 is 9.5 steps up, rounded to 10, so it lands in row 11.
        const int row = footRow - static_cast<int>(std::lround((*point.vswr - 1) / (top - 1) * plotRows));
        put(grid, row, column, "*");
        // The strict comparison keeps the first of equal minima.
        if (!lowest || *point.vswr < *lowest->vswr) lowest = &point;
    }

    put(grid, edgeRow, firstColumn, frequencyText(first));
    const std::string lastText = frequencyText(last);
    // Ends the text in the last column: seven characters start in column 74.
    put(grid, edgeRow, screenColumns + 1 - static_cast<int>(lastText.size()), lastText);
    if (lowest) {
        put(grid, axisRow, position(lowest->frequency), "o");
        put(grid, minimumRow, 1, " minimum VSWR " + vswrText(*lowest->vswr) + " at " + frequencyText(lowest->frequency));
    } else {
        put(grid, minimumRow, 1, " no point has a VSWR");
    }
    return grid;
}
