#include "console/console.h"

#include <algorithm>

Console::Console(Terminal& terminal, std::size_t tapeRowsToKeep) : terminal_(terminal), tapeHistory_(tapeRowsToKeep) {
    clearScreen();
}

void Console::moveTo(int row, int column) {
    row_ = std::clamp(row, 1, screenRows);
    column_ = std::clamp(column, 1, screenColumns);
    wrapPending_ = false;
}

void Console::setColor(int foreground) { foreground_ = static_cast<std::uint8_t>(foreground); }

void Console::setColor(int foreground, int background) {
    foreground_ = static_cast<std::uint8_t>(foreground);
    background_ = static_cast<std::uint8_t>(background);
}

void Console::putCharacter(std::uint8_t code) {
    if (wrapPending_) newLine();
    grid_[row_ - 1][column_ - 1] = Cell{code, foreground_, background_};
    if (column_ < screenColumns)
        ++column_;
    else
        wrapPending_ = true;
}

void Console::writeText(std::string_view text) {
    // Most texts fit on the cursor's row: copy them in one go, leaving the wrap rule to the last cell.
    const int room = screenColumns - column_ + 1;
    if (!wrapPending_ && static_cast<int>(text.size()) <= room && !text.empty()) {
        Cell* cell = &grid_[row_ - 1][column_ - 1];
        for (char c : text) *cell++ = Cell{static_cast<std::uint8_t>(c), foreground_, background_};
        // Steps to the last cell written, then on or into a pending wrap as putCharacter does: 3
        // characters from column 78 leave the cursor on 80 with the wrap pending.
        column_ += static_cast<int>(text.size()) - 1;
        if (column_ < screenColumns)
            ++column_;
        else
            wrapPending_ = true;
        return;
    }
    for (char c : text) putCharacter(static_cast<std::uint8_t>(c));
}

void Console::scrollTape() {
    // The blank rows above the session's first tape block are no part of the tape.
    tapeStarted_ = tapeStarted_ ||
                   std::any_of(grid_[0].begin(), grid_[0].end(), [](const Cell& cell) { return cell.code != ' '; });
    // The top row must be kept before the copy below overwrites it.
    if (tapeStarted_) tapeHistory_.keep(grid_[0]);
    std::copy(grid_.begin() + 1, grid_.begin() + scrollingRows, grid_.begin());
    grid_[scrollingRows - 1].fill(Cell{' ', foreground_, background_});
    terminal_.tapeScrolled();
}

void Console::newLine() {
    wrapPending_ = false;
    column_ = 1;
    if (row_ >= scrollingRows) {
        scrollTape();
        row_ = scrollingRows;
    } else {
        ++row_;
    }
}

void Console::tabTo(int column) {
    // With a wrap pending, column 80 is already filled, so the cursor counts as being at 81 and
    // even a tab to column 80 starts a new row.
    int next = wrapPending_ ? screenColumns + 1 : column_;
    if (next > column) {
        newLine();
        next = 1;
    }
    for (; next < column; ++next) putCharacter(' ');
}

void Console::clearScreen() {
    // One blank row, copied to every row: a copy of whole rows is much quicker than filling cell by cell,
    // and a batch run across a band clears a fresh screen at every point.
    ScreenRow blank;
    blank.fill(Cell{' ', foreground_, background_});
    grid_.fill(blank);
    moveTo(1, 1);
}

std::uint8_t Console::charAt(int row, int column) const { return cellAt(row, column).code; }

const Cell& Console::cellAt(int row, int column) const {
    // Coordinates outside the screen read the nearest edge cell: row 0 gives row 1.
    return grid_[std::clamp(row, 1, screenRows) - 1][std::clamp(column, 1, screenColumns) - 1];
}

