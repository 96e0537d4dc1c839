#pragma once

#include <string>
#include <string_view>

#include "ui/session.h"

// The questions of the dialogs, asked on the message line in black on cyan. Each closes with the message
// line as it stands; the command that asked redraws the status line.

// Writes the prompt at the cursor and reads one answer on the same line (takeAnswer). A line holding more
// than one answer is refused with "Redo from start" on the next line, and the prompt is written again
// where the cursor then stands.
std::string readAnswer(Session& session, std::string_view prompt);

// Asks for a number: the question, then the prompt and the typed answer. An answer of anything but digits
// and points rings the bell and asks again from the question. Returns the number the answer reads as.
double askNumber(Session& session, std::string_view question, std::string_view prompt);

// No memory: the key pressed for a memory number was not 1 to 9.
constexpr int noMemory = 0;

// Asks for a memory number with the prompt and one key; the key 1 to 9, or noMemory for any other key.
int askMemoryNumber(Console& console, std::string_view prompt);
