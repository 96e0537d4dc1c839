#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

// Writes the prompt at the cursor and reads one answer on the same line, as every dialog that asks for
// a typed value does. An answer is the line without its leading blanks and trailing spaces, or the text
// inside double quotes; a line holding more than one answer (a comma outside quotes, text behind the
// closing quote) gets "Redo from start" on the next line and the prompt again.
std::string readAnswer(Console& console, std::string_view prompt);
