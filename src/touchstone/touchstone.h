#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/impedance_register.h"

// Touchstone files of one port, the .s1p files that network analysers and RF libraries write: read as
// measured loads, and written from the calculator's results.

// One frequency of a file: the frequency in hertz and the impedance measured there, in series form.
struct MeasuredLoad {
    double frequency;
    ImpedanceRegister impedance;
};

// Why a file is refused: the line (from 1) and what is wrong there.
struct TouchstoneError {
    std::size_t line;
    std::string reason;
};

// The highest frequency a file may hold: the most the F dialog takes, which the status line can show.
inline constexpr double highestFrequency = 999.999e9;

// Reads a one-port file of version 1 (the option line "# [Hz|kHz|MHz|GHz] [S|Y|Z] [MA|DB|RI] [R n]", its
// defaults GHz, S, MA and R 50 where a part or the whole line is left out, only the first option line
// counting) or of version 2 ("[Version] 2.0" first, then the option line and the keywords of a one-port
// file up to "[End]"). "!" starts a comment, keywords and options are case-insensitive, blank lines and
// Windows line ends are allowed. Each data line holds a frequency and two numbers; frequencies rise from
// one line to the next. S is turned into Z = R (1 + S) / (1 - S) with the file's reference R; Z and Y are
// taken as they stand in a version 2 file, and as normalized to R in a version 1 file.
std::variant<std::vector<MeasuredLoad>, TouchstoneError> readTouchstone(std::string_view text);

// One point of a file to write: the frequency in hertz and the impedance, in either form.
struct LoadToWrite {
    double frequency;
    ImpedanceRegister impedance;
};

// A one-port file of version 1 with the points as S-parameters against `referenceImpedance` in real and
// imaginary parts ("# Hz S RI R <Z0>"), each number in the shortest form that reads back as the same
// double, after a comment line. An empty register is a short circuit, S = -1; a point whose S cannot be
// worked out (a series form beyond the double range) is written as a comment line.
std::string touchstoneText(const std::vector<LoadToWrite>& points, double referenceImpedance, std::string_view comment);
