#include "view/braille_canvas.h"

namespace {

// The bit of each dot of a cell, [y][x] within it.
constexpr std::uint8_t dotBits[4][2] = {{0x01, 0x08}, {0x02, 0x10}, {0x04, 0x20}, {0x40, 0x80}};

}  // namespace

BrailleCanvas::BrailleCanvas(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<std::size_t>(columns * rows), 0) {}

void BrailleCanvas::light(int x, int y) {
    if (x < 0 || y < 0 || x >= dotColumns() || y >= dotRows()) return;
    cells_[static_cast<std::size_t>(y / 4 * columns_ + x / 2)] |= dotBits[y % 4][x % 2];
}
