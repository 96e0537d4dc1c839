#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/register_line.h"

// Where the register tape puts things on the 80 by 25 screen.

// The row of the prompt glyph, on which every new tape block starts before the tape scrolls it up.
constexpr int promptRow = 23;
// The column of the prompt glyph; what is typed at the prompt follows it.
constexpr int promptColumn = 20;
// Where a tape block writes its label and its registers' names.
constexpr int tapeLabelColumn = 20;
constexpr int tapeRegisterColumn = 39;

// A piece of a tape row in one colour: bright white (the label, the registers' names and form signs) or
// white.
struct TapeRun {
    std::string text;
    bool bright;
};

// One row of a tape block: its runs from `firstColumn` on, up to column 80.
struct TapeRow {
    int firstColumn;
    std::vector<TapeRun> runs;
    // The row's text from column 1, without the blanks at its end.
    std::string text() const;
};

// The rows of a tape block: the label from column 20, then "Y  " and the Y register line from column 39,
// on a row of its own when the label reaches column 39, then "X  " and the X register line on the next
// row; a text that passes column 80 goes on at column 1 of the row below, and each register's row is
// blanked to column 80, so that nothing typed there stays beside it.
std::vector<TapeRow> tapeBlockRows(std::string_view label, const RegisterLine& y, const RegisterLine& x);
