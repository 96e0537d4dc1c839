#include "view/tape_scrollback.h"

#include <algorithm>
#include <string>

#include "text/tape_layout.h"

namespace {

constexpr std::size_t pageRows = scrollingRows;

void writeCells(ScreenRow& row, int& column, const std::string& text, PaletteColor foreground, PaletteColor background) {
    for (const char c : text)
        if (column <= screenColumns) row[column++ - 1] = Cell{static_cast<std::uint8_t>(c), foreground, background};
}

// Row 25 while scrolled back: the kept rows shown, numbered from the oldest kept row, of how many are
// kept, and the keys, in the pieces and colours of the status line. Below the last kept row the view
// shows the live tape.
ScreenRow scrollBackLine(std::size_t firstRow, std::size_t keptRows) {
    ScreenRow row;
    row.fill(Cell{' ', black, black});
    int column = 1;
    const std::size_t lastRow = std::min(firstRow + scrollingRows - 1, keptRows);
    const std::string position = "Tape rows " + std::to_string(firstRow) + "-" + std::to_string(lastRow) + " of " +
                                 std::to_string(keptRows);
    writeCells(row, column, position, black, cyan);
    for (const char* keys : {"PgUp PgDn Up Down Home", "End Esc: live tape"}) {
        column += 2;
        writeCells(row, column, keys, black, cyan);
    }
    return row;
}

}  // namespace

ScreenGrid scrolledBackView(const TapeHistory& history, const ScreenGrid& live, std::size_t rowsBack) {
    ScreenGrid view{};
    const std::size_t first = history.size() - rowsBack;  // the top row shown, counted from the oldest kept
    for (std::size_t row = 0; row < scrollingRows; ++row) {
        const std::size_t index = first + row;
        view[row] = index < history.size() ? history.row(index) : live[index - history.size()];
    }
    // The glyph stands where typing would go; here nothing is typed.
    const std::size_t promptOnView = promptRow - 1 + rowsBack;
    if (promptOnView < scrollingRows) view[promptOnView][promptColumn - 1] = Cell{};
    view[screenRows - 1] = scrollBackLine(first + 1, history.size());
    return view;
}

std::size_t rowsBackAfter(NavigationKey key, std::size_t rowsBack, std::size_t keptRows) {
    switch (key) {
        case NavigationKey::pageUp: return std::min(rowsBack + pageRows, keptRows);
        case NavigationKey::pageDown: return rowsBack - std::min(rowsBack, pageRows);
        case NavigationKey::up: return std::min(rowsBack + 1, keptRows);
        case NavigationKey::down: return rowsBack - std::min<std::size_t>(rowsBack, 1);
        case NavigationKey::home: return keptRows;
        case NavigationKey::end:
        case NavigationKey::none: break;
    }
    return 0;
}
