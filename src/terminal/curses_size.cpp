#include "terminal/curses_size.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace {

std::optional<std::string> environmentValue(const char* name) {
    const char* value = std::getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
}

void putBack(const char* name, const std::optional<std::string>& value) {
    if (value)
        setenv(name, value->c_str(), 1);
    else
        unsetenv(name);
}

}  // namespace

TerminalSize reportedSize(TerminalSize fallback) {
    winsize size{};
    const bool known = ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0;
    return {known && size.ws_row > 0 ? size.ws_row : fallback.rows,
            known && size.ws_col > 0 ? size.ws_col : fallback.columns};
}

SizeForCurses::SizeForCurses() : lines_(environmentValue("LINES")), columns_(environmentValue("COLUMNS")) {}

SizeForCurses::~SizeForCurses() {
    putBack("LINES", lines_);
    putBack("COLUMNS", columns_);
}

TerminalSize SizeForCurses::bound(TerminalSize reported) {
    const TerminalSize drawable{std::min(reported.rows, largestCursesSize.rows),
                                std::min(reported.columns, largestCursesSize.columns)};
    setenv("LINES", std::to_string(drawable.rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(drawable.columns).c_str(), 1);
    return drawable;
}
