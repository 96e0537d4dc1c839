#pragma once

// Code-page-437 glyphs the program draws, as one-character texts.
namespace glyph {
inline constexpr char prompt[] = "\x10";       // 16, right-pointing triangle
inline constexpr char enterArrow[] = "\x11";   // 17, left-pointing triangle
inline constexpr char enterCorner[] = "\xD9";  // 217, box corner; with 17 it draws the Enter key
inline constexpr char micro[] = "\xE6";        // 230, micro sign
inline constexpr char gamma[] = "\xE2";        // 226, capital gamma
inline constexpr char omega[] = "\xEA";        // 234, capital omega
inline constexpr char degree[] = "\xF8";       // 248, degree sign
}  // namespace glyph
