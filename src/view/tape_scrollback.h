#pragma once

#include <cstddef>

#include "console/console.h"

// Looking back at the register tape from the command prompt: PgUp and PgDn move rows 1 to 24 over the
// rows kept above the tape a page at a time, Up and Down a row, Home to the oldest kept row, End back
// to the live tape. While the view is scrolled back, row 25 says which rows it shows and which keys move.
// The session keeps where the view stands; these lay it out.

// The screen while the tape is scrolled back by `rowsBack` rows (1 up to the number of kept rows): rows 1
// to 24 show the kept rows and the live tape from there on, without the prompt glyph, and row 25 the
// scroll-back line in the status line's colours.
ScreenGrid scrolledBackView(const TapeHistory& history, const ScreenGrid& live, std::size_t rowsBack);

// Where the view stands after a navigation key, in rows back from the live tape (0), with `keptRows` rows
// kept: a page at a time for PgUp and PgDn, a row for Up and Down, the oldest kept row for Home, the live
// tape for End.
std::size_t rowsBackAfter(NavigationKey key, std::size_t rowsBack, std::size_t keptRows);
