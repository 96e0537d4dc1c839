#pragma once

#include <string_view>

#include "console/console.h"

// Asks for a number on the message line in black on cyan: the question, then the prompt and the typed
// answer. An answer of anything but digits and points rings the bell and asks again from the question;
// "Redo from start" repeats only the prompt, on the next line. Returns the number the answer reads as.
double askNumber(Console& console, std::string_view question, std::string_view prompt);
