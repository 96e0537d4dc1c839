#pragma once

#include <array>
#include <cstdint>

constexpr int screenRows = 25;
constexpr int screenColumns = 80;
constexpr int scrollingRows = 24;  // rows 1 to 24 scroll; row 25 never does

// PC text palette numbers used by the program.
enum PaletteColor : std::uint8_t {
    black = 0,
    cyan = 3,
    red = 4,
    white = 7,
    brightWhite = 15,
};

// One character cell: a code-page-437 code and its colours as palette numbers.
struct Cell {
    std::uint8_t code = ' ';
    std::uint8_t foreground = white;
    std::uint8_t background = black;
    bool operator==(const Cell&) const = default;
};

// One row of the screen, indexed [column - 1].
using ScreenRow = std::array<Cell, screenColumns>;

// The whole screen, indexed [row - 1][column - 1].
using ScreenGrid = std::array<ScreenRow, screenRows>;

// The characters of the register tape, as a screen that covers it (the help screen) keeps them to bring
// back. Only the characters are kept: the tape comes back in white on black.
using SavedTape = std::array<std::array<char, screenColumns>, scrollingRows>;
