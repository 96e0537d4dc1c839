#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"

// A line typed into the console at the cursor, one key at a time, with echo. Enter ends it and is no part
// of the text. Backspace (8 or 127) takes back the last character; Esc takes back the whole line; other
// control codes are passed over. A character that would go past column 80 is refused (the caller rings
// the bell), so the line never wraps.
class LineEditor {
public:
    // A line that starts at the console's cursor.
    explicit LineEditor(const Console& console)
        : startRow_(console.cursorRow()), startColumn_(console.cursorColumn()) {}

    // What a key did to the line.
    enum class Pressed {
        edited,   // typed, taken back or passed over
        ended,    // the Enter that ends the line, the cursor behind the typed text
        refused,  // a character past column 80
    };
    Pressed press(Console& console, std::uint8_t key);

    const std::string& text() const { return typed_; }

private:
    std::string typed_;
    int startRow_;
    int startColumn_;
};
