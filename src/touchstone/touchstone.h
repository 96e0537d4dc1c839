#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/shown_frequency.h"
#include "core/impedance_register.h"

// Touchstone files of one port, the .s1p files that network analysers and RF libraries write: read as
// measured loads, and written from the calculator's results.

// What a point holds that no passive load gives, read as it is and named on standard error.
enum class LoadWarning {
    none,
    negativeResistance,  // |S| > 1: an active or noisy measurement
    open,                // S = 1 (or Y = 0): read through the division floor, as near an open as the registers go
};

// One frequency of a file: the frequency in hertz and the impedance measured there, in series form; the
// line it is on, and what it holds that no passive load gives.
struct MeasuredLoad {
    double frequency;
    ImpedanceRegister impedance;
    std::size_t line = 0;
    LoadWarning warning = LoadWarning::none;
};

// Why a file is refused: the line (from 1) and what is wrong there.
struct TouchstoneError {
    std::size_t line;
    std::string reason;
};

// The frequencies a file may hold: those the status line shows in its form (isShownFrequency).

// Reads a one-port file of version 1 (the option line "# [Hz|kHz|MHz|GHz] [S|Y|Z] [MA|DB|RI] [R n]", its
// defaults GHz, S, MA and R 50 where a part or the whole line is left out, only the first option line
// before the data counting, one after a data line refused) or of version 2 ("[Version] 2.0" or 2.1 first,
// then the option line and the keywords of a one-port file up to "[End]"). A UTF-8 byte-order mark may
// open the file; "!" starts a comment, keywords and options are case-insensitive, blank lines and Windows
// line ends are allowed. Each data line holds a frequency and two numbers (a number below the double
// range is 0); frequencies rise from one line to the next. S is turned into Z = R (1 + S) / (1 - S) with
// the file's reference R, a divisor of 0 (S = 1) being the division floor; Z and Y are taken as they stand
// in a version 2 file, and as normalized to R in a version 1 file. Angles are in degrees, any multiple of
// 360 being 0.
std::variant<std::vector<MeasuredLoad>, TouchstoneError> readTouchstone(std::string_view text);

// One point of a file to write: the frequency in hertz and the impedance, in either form.
struct LoadToWrite {
    double frequency;
    ImpedanceRegister impedance;
};

// A one-port file of version 1 with the points as S-parameters against `referenceImpedance` in real and
// imaginary parts ("# Hz S RI R <Z0>"), each number in the shortest form that reads back as the same
// double, after a comment line. Where S cannot hold a point's impedance (one so far from Z0 that S read
// back would give another), the whole file holds Z normalized to Z0 ("# Hz Z RI R <Z0>") instead. An
// empty register is a short circuit, S = -1; a point whose series form is beyond the double range is
// written as a comment line.
std::string touchstoneText(const std::vector<LoadToWrite>& points, double referenceImpedance, std::string_view comment);
