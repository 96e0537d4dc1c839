#pragma once

#include <cstddef>
#include <optional>

#include "console/console.h"

// Looking back at the register tape from the command prompt: PgUp and PgDn move rows 1 to 24 over the
// rows kept above the tape a page at a time, Up and Down a row, Home to the oldest kept row, End back
// to the live tape. While the view is scrolled back, row 25 says which rows it shows and which keys move.

// The screen while the tape is scrolled back by `rowsBack` rows (1 up to the number of kept rows): rows 1
// to 24 show the kept rows and the live tape from there on, without the prompt glyph, and row 25 the
// scroll-back line in the status line's colours.
ScreenGrid scrolledBackView(const TapeHistory& history, const ScreenGrid& live, std::size_t rowsBack);

// The key typed at the command prompt. A navigation key first scrolls the tape back and lets the user
// look until another key returns to the live tape: End and Esc only return (std::nullopt), as does a move
// back down to the live tape; any other key returns and is the key typed. A navigation key that moves
// nothing (PgDn on the live tape, PgUp before a row has left the top) is passed over the same way.
std::optional<Key> readCommandKey(Console& console);
