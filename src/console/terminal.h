#pragma once

#include <cstdint>
#include <optional>

#include "console/key.h"
#include "console/screen_grid.h"

// The console's only link to the outside world. A back-end implements these few operations; the console
// calls them and nothing else, so the calculator behaves the same in a real terminal and in tests.
class Terminal {
public:
    virtual ~Terminal() = default;

    // Makes the visible screen show `grid`, with the cursor at (cursorRow, cursorColumn), 1-based.
    // Called by the console just before every wait for a key, and never otherwise. A back-end may send
    // only the cells that changed since the previous call. Must not change the grid or wait for input.
    virtual void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) = 0;

    // Tells the back-end that the console has just moved rows 1 to 24 of its grid up by one row (row 24
    // now blank). It is a hint for back-ends that can scroll the real screen instead of repainting it;
    // the next present() call still carries the complete grid. Must not draw anything else.
    virtual void tapeScrolled() = 0;

    // Blocks until the user presses a key and returns it as a code-page-437 code. Enter arrives as
    // keyCode::enter (13), Esc as keyCode::escape (27) and Backspace as keyCode::backspace (8). Keys
    // the back-end cannot map are swallowed, not returned.
    // Returns std::nullopt when no key will ever come again (the input has ended); the console then ends
    // the session.
    virtual std::optional<std::uint8_t> waitForKey() = 0;

    // Sounds the bell once.
    virtual void bell() = 0;
};
