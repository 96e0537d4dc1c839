/*
 * Holds a chart as a grid of characters that put overwrites and appendText turns into UTF-8 lines,
 * and supplies the glyph sets and short number texts for it.
 */
#include "view/chart_screen.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

ChartScreen::ChartScreen() {
    for (auto& row : cells_) row.fill(U' ');
}

void ChartScreen::put(int row, int column, std::u32string_view text) {
    if (row < 1 || row > screenRows) return;
    for (const char32_t c : text) {
        if (column > screenColumns) return;
        // Text starting left of the screen loses only its first characters: from column -1 the
        // third one lands in column 1.
        if (column >= 1) cells_[row - 1][column - 1] = c;
        ++column;
    }
}

void ChartScreen::put(int row, int column, std::string_view ascii) {
    // Each byte becomes one cell, hence ASCII only.
    const std::u32string wide(ascii.begin(), ascii.end());
    put(row, column, wide);
}

void ChartScreen::appendText(std::string& text) const {
    for (const auto& row : cells_) {
        std::size_t used = row.size();
        while (used > 0 && row[used - 1] == U' ') --used;
        for (std::size_t i = 0; i < used; ++i) appendUtf8(row[i], text);
        text.push_back('\n');
    }
}

ChartGlyphs chartGlyphs(GlyphEncoding encoding) {
    // In the order of ChartGlyphs' fields.
    if (encoding == GlyphEncoding::utf8) return {U'│', U'─', U'└', U'┬', U'┤', U'·'};
    return {U'|', U'-', U'+', U'+', U'+', U'.'};
}

std::string siText(double value, int digits) {
    static constexpr const char* prefixes[] = {"p", "n", "u", "m", "", "k", "M", "G", "T"};
    constexpr int unitIndex = 4;
    if (value == 0 || !std::isfinite(value)) return value == 0 ? "0" : "?";
    // One step per power of 1000: 14,175,000 has log10 7.15, a third of it rounds down to 2, and
    // index 6 is "M" with 14.175 before it.
    int index = unitIndex + static_cast<int>(std::floor(std::log10(std::fabs(value)) / 3));
    // Past the table the end prefix stays and the number grows: 5e15 in six digits is "5000T".
    index = std::clamp(index, 0, static_cast<int>(std::size(prefixes)) - 1);
    const double scaled = value / std::pow(1000.0, index - unitIndex);
    char text[64];
    std::snprintf(text, sizeof text, "%.*g%s", digits, scaled, prefixes[index]);
    return text;
}

std::string chartFrequencyText(double frequency) { return siText(frequency, 6) + "Hz"; }
