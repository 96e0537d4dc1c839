#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/screen_grid.h"
#include "console/tape_history.h"
#include "console/terminal.h"

// The 80 by 25 text console: a grid of cells, a cursor and the current colours. Row 25 is reached only by
// moveTo and never scrolls; rows 1 to 24 scroll. Coordinates are 1-based. Texts are code-page-437 bytes.
// The console only draws: whoever reads the keys shows its grid on the terminal before each wait.
class Console {
public:
    // The number of rows that have left the top of the tape which the console keeps for a look back.
    static constexpr std::size_t keptTapeRows = 5000;

    // `tapeRowsToKeep` other than keptTapeRows only where a test wants the ring to come round sooner.
    explicit Console(Terminal& terminal, std::size_t tapeRowsToKeep = keptTapeRows);

    void moveTo(int row, int column);
    // Colours for later writes; the one-argument form changes the foreground only.
    void setColor(int foreground);
    void setColor(int foreground, int background);
    // Writes at the cursor. A character written into column 80 leaves the cursor there; only a further
    // character written without a moveTo in between first moves to the next row as newLine does.
    void writeText(std::string_view text);
    // Cursor to column 1 of the next row; on row 24 or 25 rows 1 to 24 scroll up and the cursor stays on
    // row 24.
    void newLine();
    // Blanks up to the given column; if the cursor is already past it, newLine first.
    void tabTo(int column);
    void clearScreen();
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    // A character stands in column 80 and the next one written first moves to the next row.
    bool wrapPending() const { return wrapPending_; }
    std::uint8_t charAt(int row, int column) const;
    const Cell& cellAt(int row, int column) const;
    const ScreenGrid& grid() const { return grid_; }
    // The rows that newLine has scrolled off the top of the tape, as they were shown.
    const TapeHistory& tapeHistory() const { return tapeHistory_; }


private:
    void putCharacter(std::uint8_t code);
    void scrollTape();

    Terminal& terminal_;
    ScreenGrid grid_{};
    TapeHistory tapeHistory_;
    bool tapeStarted_ = false;  // a row other than blanks has left the top of the tape
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;  // a character stands in column 80 and the next one wraps first
    std::uint8_t foreground_ = white;
    std::uint8_t background_ = black;
};
