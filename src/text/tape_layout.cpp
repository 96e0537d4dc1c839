#include "text/tape_layout.h"

#include "console/screen_grid.h"
#include "text/blanks.h"

namespace {

// Lays out texts as the console writes them: a text goes on at column 1 of a new row after column 80.
class RowWriter {
public:
    explicit RowWriter(int firstColumn) : column_(firstColumn) { rows_.push_back({firstColumn, {}}); }

    void write(std::string_view text, bool bright) {
        while (!text.empty()) {
            if (column_ > screenColumns) newRow();
            const std::size_t room = static_cast<std::size_t>(screenColumns + 1 - column_);
            const std::string_view piece = text.substr(0, room);
            std::vector<TapeRun>& runs = rows_.back().runs;
            if (runs.empty() || runs.back().bright != bright) runs.push_back({"", bright});
            runs.back().text += piece;
            column_ += static_cast<int>(piece.size());
            text.remove_prefix(piece.size());
        }
    }

    // Blanks up to the column; a row already past it ends first.
    void blanksTo(int column, bool bright) {
        if (column_ > column) newRow();
        write(std::string(static_cast<std::size_t>(column - column_), ' '), bright);
    }

    void newRow() {
        rows_.push_back({1, {}});
        column_ = 1;
    }

    int column() const { return column_; }  // where the next character goes; 81 past a full row

    std::vector<TapeRow> rows() && { return std::move(rows_); }

private:
    std::vector<TapeRow> rows_;
    int column_;
};

void writeRegisterRow(RowWriter& writer, std::string_view name, const RegisterLine& line) {
    writer.blanksTo(tapeRegisterColumn, true);
    writer.write(name, true);
    writer.write(line.resistance, false);
    writer.write(line.formSign, true);
    writer.write(line.jPart, false);
    writer.write(line.reactance, false);
    writer.blanksTo(screenColumns + 1, false);
}

}  // namespace

std::string TapeRow::text() const {
    std::string text(static_cast<std::size_t>(firstColumn - 1), ' ');
    for (const TapeRun& run : runs) text += run.text;
    text.resize(withoutTrailingBlanks(text).size());
    return text;
}

std::vector<TapeRow> tapeBlockRows(std::string_view label, const RegisterLine& y, const RegisterLine& x) {
    RowWriter writer(tapeLabelColumn);
    writer.write(label, true);
    // A label that reaches the register column has its row to itself.
    if (writer.column() > tapeRegisterColumn) writer.blanksTo(screenColumns + 1, true);
    writeRegisterRow(writer, "Y  ", y);
    writer.newRow();
    writeRegisterRow(writer, "X  ", x);
    return std::move(writer).rows();
}
