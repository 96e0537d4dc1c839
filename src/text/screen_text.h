#pragma once

#include <string>
#include <string_view>

#include "console/screen_grid.h"

// The screen as plain text, for output that goes to no terminal: characters only, no colours and no
// control sequences.

// How the code-page glyphs are written: as Unicode in UTF-8, or as the terminal back-end's ASCII stand-ins.
enum class GlyphEncoding { utf8, asciiStandIns };

// What the C library's current LC_CTYPE locale calls for: UTF-8 when its character set is UTF-8, as the
// terminal back-end decides.
GlyphEncoding localeGlyphEncoding();

// Appends the 25 rows of `grid` to `text`, each with its trailing blanks removed and ended by a newline.
void appendScreenText(const ScreenGrid& grid, GlyphEncoding encoding, std::string& text);

// Appends code-page-437 text in `encoding`, each code as the screen shows its glyph.
void appendGlyphText(std::string_view codes, GlyphEncoding encoding, std::string& text);

// Appends one Unicode character in UTF-8.
void appendUtf8(char32_t character, std::string& text);
