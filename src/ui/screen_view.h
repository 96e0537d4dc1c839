#pragma once

#include <initializer_list>
#include <string_view>

#include "ui/fixed_format.h"
#include "ui/session.h"

// The screen's two areas: the register tape on rows 1 to 24 and, on row 25, the status line while the
// program waits for a command and the message line while it shows a result, a question or an error.

// Writes the value in the engineering display at the cursor; colours stay as they are.
void printEngineering(Console& console, double value);

// Writes items through a fixed-format template at the cursor; colours stay as they are.
void writeTemplate(Console& console, std::string_view pattern, std::initializer_list<TemplateItem> items);

// Writes the work register as a register line (resistance, form sign, j-part); leaves foreground 7.
void printRegisterLine(Session& session);

// A new tape block for Y and X at the prompt row, tiny values of both clamped to 0 in the registers. Each
// row it writes is blanked up to column 80, so that nothing typed there stays beside a register.
void drawTapeBlock(Session& session);

// Row 25 as the status line: settings and key legend. Leaves white on black.
void drawStatusLine(Session& session);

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

// The text in black on cyan on the message line, then waitForEnter.
void showNotice(Session& session, std::string_view text);

// The refusal of a command whose operands do not allow it, or whose result would leave the double range.
inline constexpr std::string_view cantBeDone = "Can't be done";

// The text becomes the message text, shown in white on red with the bell over a blanked row 24; then
// waitForEnter.
void showError(Session& session, std::string_view text);

// The press-Enter prompt at row 25 column 72, one key into the answer key, the status line; clears the
// redisplay flag.
void waitForEnter(Session& session);
