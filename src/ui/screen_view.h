#pragma once

#include <string_view>

#include "console/console.h"
#include "core/calculator_state.h"
#include "ui/outcome.h"

// The screen's two areas: the register tape on rows 1 to 24 and, on row 25, the status line while the
// program waits for a command and the message line while it shows a result, a question or an error. Each
// operation draws what it is given and changes nothing of the calculator.

// The row of the prompt glyph, on which every new tape block starts before the tape scrolls it up.
constexpr int promptRow = 23;

// Writes the value in the engineering display at the cursor; colours stay as they are.
void printEngineering(Console& console, double value);

// Writes a register line at the cursor: the resistance in the colours in force, the form sign and its
// blank in bright white, the rest in white. Leaves foreground 7.
void printRegisterLine(Console& console, const RegisterLine& line);

// A new tape block at the prompt row: the label, then Y and X as register lines, each row it writes blanked
// up to column 80 so that nothing typed there stays beside a register; the tape scrolls so that the block
// stands on rows 20 and 21.
void drawTapeBlock(Console& console, const TapeBlock& block);

// Row 25 as the status line: settings and key legend. Leaves white on black.
void drawStatusLine(Console& console, const Settings& settings);

// True when the status line has room for the frequency: its engineering display has the normal width
// (up to 999.999G); a wider one would push the line past column 80.
bool frequencyFitsStatusLine(double frequency);

// Row 25 blank, cursor at its column 1, white on black.
void clearMessageLine(Console& console);

// Writes the press-Enter prompt (" Press " and the Enter-key glyphs) at row 25, columns 72 to 80, in the
// colours in force.
void writePressEnterPrompt(Console& console);

// Row 25 blank with the cursor at its column 1, in black on cyan: the opening of every result and question.
void startMessageLine(Console& console);

// The press-Enter prompt, one key, the status line again; returns the key.
Key waitForEnter(Console& console, const Settings& settings);

// A result line: the text in black on cyan from column 1 of the message line, then waitForEnter.
void showLine(Console& console, const Settings& settings, std::string_view text);

// The text in black on cyan on the message line, with a blank on either side, then waitForEnter.
void showNotice(Console& console, const Settings& settings, std::string_view text);

// One line of W, with its wait: the match, or "Can't be done" as an error, after which the line's own
// wait still follows with the press-Enter prompt over the status line.
void showVswrLine(Console& console, const Settings& settings, const VswrReadout::Line& line);

// The text in white on red with the bell over a blanked row 24, then waitForEnter; returns the key.
Key showError(Console& console, const Settings& settings, std::string_view text);
