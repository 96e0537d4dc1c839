#pragma once

#include <string_view>

#include "console/console.h"
#include "core/calculator_state.h"
#include "outcome/outcome.h"
#include "text/register_line.h"
#include "text/tape_layout.h"
#include "view/message_line.h"

// The screen's two areas: the register tape on rows 1 to 24 and, on row 25, the status line while the
// program waits for a command and the message line while it shows a result, a question or an error. Each
// operation draws what it is given and changes nothing of the calculator.

// How many waits for a key the screen makes of an outcome. Each wait shows a part of the outcome on row
// 25, the press-Enter prompt at its end; the key that ends it brings back the status line. The help screen
// takes one wait over the whole screen; the quit question takes one, and its key is the answer.
int keyWaitsOf(const Outcome& outcome);

// Whether the outcome's part `part`, drawn, rings the bell: an error, the quit question, a line of W that
// cannot be done. The session follows it with the Bell outcome, which the terminal rings.
bool ringsBell(const Outcome& outcome, int part = 0);

// Draws the outcome, or for one that waits its part `part` (0 up to keyWaitsOf): a tape block, a message,
// a read-out line, a question with its prompt (the answer is typed behind it), the status line; a
// confirmed quit clears the screen. A setting's change draws nothing, as the status line shows it. The
// help screen draws over the whole screen; the bell draws nothing.
void drawOutcome(Console& console, const Outcome& outcome, int part = 0);

// The prompt of the question alone, at the cursor: where the dialog asks again after "Redo from start".
void drawAnswerPrompt(Console& console, const Question& question);

// The prompt glyph at row 23, column 20, with the cursor behind it.
void drawPromptGlyph(Console& console);

// Columns 20 to 80 of the prompt row blank: the glyph, the echoed key and what was typed.
void blankPromptArea(Console& console);

// Writes a register line at the cursor: the resistance in the colours in force, the form sign and its
// blank in bright white, the rest in white. Leaves foreground 7.
void printRegisterLine(Console& console, const RegisterLine& line);

// A new tape block at the prompt row, as layTapeBlock lays it out; the tape scrolls so that the block stands on
// rows 20 and 21.
void drawTapeBlock(Console& console, const TapeBlock& block);

// Row 25 as the status line: settings and key legend. Leaves white on black.
void drawStatusLine(Console& console, const Settings& settings);
