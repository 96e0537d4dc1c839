/*
 * Settles the size curses is told and passes it on through LINES and COLUMNS. The constructor
 * copies the user's values before bound() overwrites them; reported() reads those copies, so a
 * later call never mistakes a bounded size for the user's wish.
 */
#include "terminal/curses_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    // Copied at once, since a later setenv or unsetenv may invalidate the pointer.
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void putBack(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

// A count of rows or columns as LINES and COLUMNS give it; 0 for none or anything else.
int positiveCount(const std::optional<std::string>& value) {
    if (!value) return 0;
    char* end = nullptr;
    const long count = std::strtol(value->c_str(), &end, 10);
    // The whole text must be a number: "80x" stops at the x and gives 0. An overflowing number
    // comes back as LONG_MAX, which the upper limit rejects.
    return end != value->c_str() && *end == '\0' && count > 0 && count <= 0xFFFF ? static_cast<int>(count) : 0;
}

// Where the count is unknown, curses takes it from the terminal description.
void setCount(const char* name, int count) {
    if (count > 0)
        setenv(name, std::to_string(count).c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

TerminalSize SizeForCurses::reported(TerminalSize described) const {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0) size = {};
    // Rows and columns are picked separately: 0 x 132 from the terminal with LINES=50 gives 50
    // rows, 132 columns.
    const auto pick = [](int fromTerminal, int fromUser, int fromDescription) {
        return fromTerminal > 0 ? fromTerminal : fromUser > 0 ? fromUser : fromDescription;
    };
    return {pick(size.ws_row, positiveCount(lines_), described.rows),
            pick(size.ws_col, positiveCount(columns_), described.columns)};
}

SizeForCurses::SizeForCurses() : lines_(environmentValue("LINES")), columns_(environmentValue("COLUMNS")) {}

SizeForCurses::~SizeForCurses() {
    putBack("LINES", lines_);
    putBack("COLUMNS", columns_);
}

TerminalSize SizeForCurses::bound(TerminalSize reported) {
    // 300 x 100 becomes 128 x 100; an unknown 0 stays 0, which setCount turns into an unset
    // variable.
    const TerminalSize drawable{std::min(reported.rows, largestCursesSize.rows),
                                std::min(reported.columns, largestCursesSize.columns)};
    setCount("LINES", drawable.rows);
    setCount("COLUMNS", drawable.columns);
    return drawable;
}
