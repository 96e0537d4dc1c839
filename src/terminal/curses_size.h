#pragma once

#include <optional>
#include <string>

// The terminal's size as curses is told it. The screen needs 80 by 25; curses keeps a grid of every
// size it is told, so a terminal that reports thousands of rows or columns would cost gigabytes, and
// 32768 or more overflow curses' coordinates. Curses is therefore told a bounded size.

struct TerminalSize {
    int rows;
    int columns;
};

// The largest size passed on to curses.
inline constexpr TerminalSize largestCursesSize{128, 256};

// Curses asks for the terminal's size when it starts and whenever it takes the terminal back (after a
// suspend), and prefers LINES and COLUMNS to what the terminal reports: these carry the bounded size,
// set before every such moment. The user's own values are put back when this object is destroyed, which
// is when the terminal is given back.
class SizeForCurses {
public:
    SizeForCurses();
    ~SizeForCurses();
    SizeForCurses(const SizeForCurses&) = delete;
    SizeForCurses& operator=(const SizeForCurses&) = delete;

    // The size the terminal reports. Where it reports none (a serial line often says 0 x 0), the user's
    // LINES and COLUMNS, as the terminal's user knows it best; where those are not set either,
    // `described`, what the terminal description says (0: unknown).
    TerminalSize reported(TerminalSize described) const;

    // Sets LINES and COLUMNS to the bounded size of `reported`, or unsets them where it is unknown, so that
    // curses takes the terminal description's; returns that size.
    TerminalSize bound(TerminalSize reported);

private:
    std::optional<std::string> lines_;    // the user's LINES and COLUMNS, if set
    std::optional<std::string> columns_;
};
