#pragma once

#include <string>

#include "console/console.h"

// The characters of one screen row as a text of 80 code-page-437 bytes.
inline std::string rowText(const Console& console, int row) {
    std::string text;
    for (int column = 1; column <= screenColumns; ++column) text.push_back(static_cast<char>(console.charAt(row, column)));
    return text;
}

// Columns first to last (inclusive) of a row.
inline std::string rowText(const Console& console, int row, int first, int last) {
    return rowText(console, row).substr(first - 1, last - first + 1);
}

// The row with trailing blanks removed.
inline std::string trimmedRow(const Console& console, int row) {
    std::string text = rowText(console, row);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}
