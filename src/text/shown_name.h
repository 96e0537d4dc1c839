#pragma once

#include <string>
#include <string_view>

// A name from outside the program (a file, an argument, a terminal type) as a message may show it on a
// terminal: each control character, and each byte that is no character of the locale's encoding
// (LC_CTYPE), as \xHH, so that the name stays on its line and sends the terminal no escape sequence.
// Every other character stays as it is.
std::string shownName(std::string_view name);
