#pragma once

#include <string_view>

#include "console/screen_grid.h"
#include "text/register_line.h"

// Where the register tape puts things on the 80 by 25 screen, and how a tape block is laid out.

// The row of the prompt glyph, on which every new tape block starts before the tape scrolls it up.
constexpr int promptRow = 23;
// The column of the prompt glyph; what is typed at the prompt follows it.
constexpr int promptColumn = 20;
// Where a tape block writes its label and its registers' names.
constexpr int tapeLabelColumn = 20;
constexpr int tapeRegisterColumn = 39;

// Lays out a tape block, the one layout that the screen and the tape log take: the label from column 20,
// then "Y  " and the Y register line from column 39, on a row of its own when the label reaches column
// 39, then "X  " and the X register line on the next row; a text that passes column 80 goes on at column
// 1 of the row below, and each register's row is blanked to column 80, so that nothing typed there stays
// beside it. The sink takes the pieces in order, each in bright white (the label, the registers' names
// and form signs) or white: sink.piece(text, bright), and sink.rowEnd() between rows.
template <typename Sink>
void layTapeBlock(std::string_view label, const RegisterLine& y, const RegisterLine& x, Sink& sink);

// ----- the layout -------------------------------------------------------------------------------------

namespace tapeLayout {

inline constexpr std::string_view blanks =
    "                                                                                ";  // 80

// Writes pieces as the console writes text: a text goes on at column 1 of a new row after column 80.
template <typename Sink>
class RowWriter {
public:
    RowWriter(Sink& sink, int firstColumn) : sink_(sink), column_(firstColumn) {}

    void write(std::string_view text, bool bright) {
        while (!text.empty()) {
            if (column_ > screenColumns) newRow();
            const std::string_view piece = text.substr(0, static_cast<std::size_t>(screenColumns + 1 - column_));
            sink_.piece(piece, bright);
            column_ += static_cast<int>(piece.size());
            text.remove_prefix(piece.size());
        }
    }

    // Blanks up to the column; a row already past it ends first.
    void blanksTo(int column, bool bright) {
        if (column_ > column) newRow();
        write(blanks.substr(0, static_cast<std::size_t>(column - column_)), bright);
    }

    void newRow() {
        sink_.rowEnd();
        column_ = 1;
    }

    int column() const { return column_; }  // where the next character goes; 81 past a full row

private:
    Sink& sink_;
    int column_;
};

template <typename Sink>
void writeRegisterRow(RowWriter<Sink>& writer, std::string_view name, const RegisterLine& line) {
    writer.blanksTo(tapeRegisterColumn, true);
    writer.write(name, true);
    writer.write(line.resistance, false);
    writer.write(line.formSign, true);
    writer.write(line.jPart, false);
    writer.write(line.reactance, false);
    writer.blanksTo(screenColumns + 1, false);
}

}  // namespace tapeLayout

template <typename Sink>
void layTapeBlock(std::string_view label, const RegisterLine& y, const RegisterLine& x, Sink& sink) {
    tapeLayout::RowWriter<Sink> writer(sink, tapeLabelColumn);
    writer.write(label, true);
    // A label that reaches the register column has its row to itself.
    if (writer.column() > tapeRegisterColumn) writer.blanksTo(screenColumns + 1, true);
    tapeLayout::writeRegisterRow(writer, "Y  ", y);
    writer.newRow();
    tapeLayout::writeRegisterRow(writer, "X  ", x);
}
