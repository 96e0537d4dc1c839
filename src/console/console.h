#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/key.h"
#include "console/screen_grid.h"
#include "console/terminal.h"

// Thrown out of readKey and readLine when the terminal says no key will come again: the session ends
// cleanly wherever it stands, so a scripted test may stop at any point and a closed terminal ends the run.
struct SessionEnded {};

// The 80 by 25 text console: a grid of cells, a cursor and the current colours. Row 25 is reached only by
// moveTo and never scrolls; rows 1 to 24 scroll. Coordinates are 1-based. Texts are code-page-437 bytes.
class Console {
public:
    explicit Console(Terminal& terminal);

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
    std::uint8_t charAt(int row, int column) const;
    const Cell& cellAt(int row, int column) const;
    const ScreenGrid& grid() const { return grid_; }

    // Waits for one key, without echo.
    Key readKey();
    // Edited input with echo from the cursor, ended by Enter, which is not part of the text. Backspace
    // (8 or 127) takes back the last character; Esc takes back the whole line; other control codes are
    // ignored. A character that would go past column 80 is refused with the bell, so the line never wraps.
    // With lineEnd a newLine follows the Enter; otherwise the cursor stays behind the typed text.
    std::string readLine(bool lineEnd);
    void beep();

private:
    std::uint8_t nextKey();
    void putCharacter(std::uint8_t code);
    void scrollTape();

    Terminal& terminal_;
    ScreenGrid grid_{};
    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;  // a character stands in column 80 and the next one wraps first
    std::uint8_t foreground_ = white;
    std::uint8_t background_ = black;
};
