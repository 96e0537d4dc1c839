#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/screen_grid.h"
#include "text/screen_text.h"

// A chart as it goes to standard output: 80 by 25 cells of Unicode characters (braille among them,
// which the console's code page lacks). A chart for the ASCII stand-ins holds ASCII alone.
class ChartScreen {
public:
    ChartScreen();
    // Writes `text` from row `row`, column `column` (from 1) on, cut at the right edge.
    void put(int row, int column, std::u32string_view text);
    void put(int row, int column, std::string_view ascii);
    char32_t at(int row, int column) const { return cells_[row - 1][column - 1]; }
    // Appends the 25 rows in UTF-8, each with its trailing blanks removed and ended by a newline.
    void appendText(std::string& text) const;

private:
    std::array<std::array<char32_t, screenColumns>, screenRows> cells_;
};

// The line-drawing characters of the charts in an encoding.
struct ChartGlyphs {
    char32_t vertical;    // the value axis
    char32_t horizontal;  // the frequency axis
    char32_t corner;      // where they meet
    char32_t tick;        // a frequency tick on the axis
    char32_t valueTick;   // a grid value's tick on the value axis
    char32_t grid;        // the dots of a grid line
};
ChartGlyphs chartGlyphs(GlyphEncoding encoding);

// A value in `digits` significant digits at most, trailing zeros dropped, scaled by an SI prefix from
// pico to tera: "14.175M", "50", "-1.2k".
std::string siText(double value, int digits);

// A frequency as the charts' axes and tables name it: "14.175MHz".
std::string chartFrequencyText(double frequency);
