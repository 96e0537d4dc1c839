#pragma once

#include "console/console.h"

// Row 25 as the message line: the openings and the press-Enter prompt that the results, the questions
// and the help screen's notices share.

constexpr int messageRow = 25;

// Row 25 blank, cursor at its column 1, white on black.
void clearMessageLine(Console& console);

// Writes the press-Enter prompt (" Press " and the Enter-key glyphs) at row 25, columns 72 to 80, in the
// colours in force.
void writePressEnterPrompt(Console& console);

// Row 25 blank with the cursor at its column 1, in black on cyan: the opening of every result and question.
void startMessageLine(Console& console);
