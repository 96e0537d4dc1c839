#pragma once

#include <cstdint>
#include <vector>

// A field of dots, 2 across and 4 down a character cell, as Unicode braille draws them; dot (0, 0) is
// the top left one of cell (0, 0).
class BrailleCanvas {
public:
    BrailleCanvas(int columns, int rows);
    int dotColumns() const { return columns_ * 2; }
    int dotRows() const { return rows_ * 4; }
    // Lights a dot; one off the field is left out.
    void light(int x, int y);
    // The dots lit in a cell, as the low byte of its braille character (U+2800 + bits): bit 0 the top left
    // dot, bits 0 to 2 and 6 the left column downwards, 3 to 5 and 7 the right one.
    std::uint8_t cellDots(int column, int row) const { return cells_[static_cast<std::size_t>(row * columns_ + column)]; }
    static char32_t brailleCharacter(std::uint8_t dots) { return U'\u2800' + dots; }

private:
    int columns_;
    int rows_;
    std::vector<std::uint8_t> cells_;
};
