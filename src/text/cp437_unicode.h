#pragma once

#include <cstdint>
#include <optional>

// Code page 437, the IBM PC's text-screen character set, in terms a modern terminal understands. Every
// one of the 256 codes has a glyph; the control codes 1 to 31 and 127 show as the PC's pictures (smileys,
// card suits, arrows), never as control bytes.

// The Unicode character that shows the code. Code 0 shows as a blank.
char32_t unicodeGlyph(std::uint8_t code);

// A printable ASCII character that stands in for the code's glyph where the terminal's character set
// has no Unicode: letters lose their accents, arrows and triangles become > < ^ v, box lines + - |.
char asciiStandIn(std::uint8_t code);

// The code a typed character stands for: ASCII characters (control characters included) as they are,
// every other character by its code-page glyph, so that a typed micro sign is code 230. The Greek
// small mu and the ohm sign, which keyboards offer for the micro and omega glyphs, count as those.
// std::nullopt for a character that the code page lacks.
std::optional<std::uint8_t> codeForTypedCharacter(char32_t character);
