#include "console/curses_terminal.h"

#include <curses.h>
#include <langinfo.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <clocale>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/cp437_unicode.h"
#include "console/curses_capabilities.h"
#include "console/curses_palette.h"
#include "console/curses_restore.h"

namespace {

// Long enough for a function key's escape sequence to arrive whole over a slow link, short enough that
// Esc on its own feels immediate (curses waits a whole second by default).
constexpr int escapeDelayMilliseconds = 50;

constexpr std::uint8_t enterKey = 13;
constexpr std::uint8_t backspaceKey = 8;
constexpr std::uint8_t escapeKey = 27;
constexpr wint_t lineFeed = 10;
constexpr wint_t carriageReturn = 13;
constexpr wint_t deleteCharacter = 127;

bool localeIsUtf8() { return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0; }

class CursesTerminal final : public Terminal {
public:
    explicit CursesTerminal(SCREEN* screen);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) override;
    void tapeScrolled() override;
    std::optional<std::uint8_t> waitForKey() override;
    void bell() override;

private:
    void adaptToSize();
    void drawCell(int row, int column, const Cell& cell);
    void drawSizeNotice(int rows, int columns);
    void placeCursorAndUpdate();

    SCREEN* screen_;
    CursesPalette palette_;
    const bool unicode_ = localeIsUtf8();
    // While the screen fits: what curses' virtual screen holds of the console's grid, so that present()
    // passes on only the cells that changed. While it does not: the console's grid, kept for the moment
    // the terminal is large enough again.
    ScreenGrid shown_{};
    int cursorRow_ = 1;  // where present() last put the cursor, 1-based
    int cursorColumn_ = 1;
    bool fits_ = false;  // the terminal has room for all 80 by 25 cells
};

CursesTerminal::CursesTerminal(SCREEN* screen) : screen_(screen) {
    cbreak();  // keys one by one, but Ctrl-C and Ctrl-\ still end the program through the signal handlers
    noecho();
    nonl();  // Enter arrives as carriage return
    intrflush(stdscr, FALSE);
    keypad(stdscr, TRUE);
    meta(stdscr, TRUE);
    set_escdelay(escapeDelayMilliseconds);
    idlok(stdscr, TRUE);  // lets curses scroll the tape with the terminal's scroll region
    // Until the screen has once been left and resumed, ncurses flushes its output at every cursor move,
    // which splits one update into many small writes; leaving it before anything is drawn costs nothing
    // and lets every update go out in one write.
    endwin();
    adaptToSize();
}

CursesTerminal::~CursesTerminal() {
    // A terminal without an alternate screen would otherwise keep the calculator's last screen.
    werase(stdscr);
    wrefresh(stdscr);
    endwin();
    disarmTerminalRestore();  // only now: a signal before this still finds the terminal put right
    delscreen(screen_);
}

// ----- drawing ---------------------------------------------------------------------------------------

void CursesTerminal::drawCell(int row, int column, const Cell& cell) {
    const CursesPalette::Look look = palette_.lookOf(cell.foreground, cell.background);
    const char32_t glyph = unicode_ ? unicodeGlyph(cell.code) : static_cast<char32_t>(asciiStandIn(cell.code));
    const wchar_t text[] = {static_cast<wchar_t>(glyph), L'\0'};
    cchar_t wide;
    setcchar(&wide, text, look.attributes, look.pair, nullptr);
    mvwadd_wch(stdscr, row - 1, column - 1, &wide);
}

void CursesTerminal::placeCursorAndUpdate() {
    if (fits_) wmove(stdscr, cursorRow_ - 1, cursorColumn_ - 1);
    wrefresh(stdscr);
}

void CursesTerminal::present(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
    cursorRow_ = cursorRow;
    cursorColumn_ = cursorColumn;
    if (!fits_) {
        shown_ = grid;
        return;
    }
    for (int row = 1; row <= screenRows; ++row)
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = grid[row - 1][column - 1];
            Cell& shown = shown_[row - 1][column - 1];
            if (cell == shown) continue;
            drawCell(row, column, cell);
            shown = cell;
        }
    placeCursorAndUpdate();
}

void CursesTerminal::tapeScrolled() {
    std::copy(shown_.begin() + 1, shown_.begin() + scrollingRows, shown_.begin());
    shown_[scrollingRows - 1].fill(Cell{});
    if (!fits_) return;
    // Scroll curses' virtual screen the same way, so that the next update moves the tape with one
    // scroll of the terminal instead of rewriting it. The row that comes in holds curses' own blanks,
    // which are the blank white-on-black cells the shown grid now says it holds (the palette gives
    // white on black curses' own colour pair 0).
    scrollok(stdscr, TRUE);
    wscrl(stdscr, 1);
    scrollok(stdscr, FALSE);  // else a character written in the corner of the tape would scroll it
}

void CursesTerminal::bell() { beep(); }

// ----- terminal size ---------------------------------------------------------------------------------

void CursesTerminal::drawSizeNotice(int rows, int columns) {
    const std::string lines[] = {
        "QUELMAR needs a terminal of at least " + std::to_string(screenColumns) + " x " + std::to_string(screenRows) +
            " characters;",
        "this one has " + std::to_string(columns) + " x " + std::to_string(rows) + ".",
        "Please make it larger.",
    };
    int row = 0;
    for (const std::string& line : lines)
        if (row < rows) mvwaddnstr(stdscr, row++, 0, line.c_str(), columns);
}

// Shows the calculator's screen at the top left when the terminal is large enough, else the notice.
void CursesTerminal::adaptToSize() {
    int rows = 0;
    int columns = 0;
    getmaxyx(stdscr, rows, columns);
    fits_ = rows >= screenRows && columns >= screenColumns;
    werase(stdscr);
    clearok(curscr, TRUE);  // what the terminal kept through the resize is unknown: repaint it all
    if (fits_) {
        wsetscrreg(stdscr, 0, scrollingRows - 1);
        for (int row = 1; row <= screenRows; ++row)
            for (int column = 1; column <= screenColumns; ++column) drawCell(row, column, shown_[row - 1][column - 1]);
    } else {
        drawSizeNotice(rows, columns);
    }
    placeCursorAndUpdate();
    setRestoreSequence(restoreSequence(rows));
}

// ----- keys ------------------------------------------------------------------------------------------

// The code-page code of a key from curses, or std::nullopt for a key that has none.
std::optional<std::uint8_t> keyCode(int kind, wint_t key) {
    if (kind == KEY_CODE_YES) {
        if (key == KEY_ENTER) return enterKey;
        if (key == KEY_BACKSPACE) return backspaceKey;
        return std::nullopt;  // function and cursor keys
    }
    if (key == carriageReturn || key == lineFeed) return enterKey;
    if (key == deleteCharacter) return backspaceKey;
    return codeForTypedCharacter(static_cast<char32_t>(key));
}

// Puts a key read ahead back for the next read.
void pushBack(int kind, wint_t key) {
    if (kind == OK)
        unget_wch(static_cast<wchar_t>(key));
    else if (kind == KEY_CODE_YES)
        ungetch(static_cast<int>(key));
}

// A function key that the terminal database does not list for this terminal (Home and End from tmux
// under TERM=xterm, say) reaches curses as Esc and the rest of a control sequence, all at once. After
// an Esc: true, with the rest swallowed, when "[" or "O" has already arrived behind it; otherwise the
// key behind it, if any, is left for the next read and the Esc stands.
bool swallowedUnlistedKey() {
    wtimeout(stdscr, 0);  // only what has already arrived
    wint_t key = 0;
    int kind = wget_wch(stdscr, &key);
    const bool sequence = kind == OK && (key == '[' || key == 'O');
    if (sequence) {
        // "O" takes one more character; "[" takes parameters up to a final character in @ to ~.
        const bool parameters = key == '[';
        while ((kind = wget_wch(stdscr, &key)) == OK && parameters && (key < '@' || key > '~')) {
        }
        if (kind == KEY_CODE_YES) pushBack(kind, key);
    } else {
        pushBack(kind, key);
    }
    wtimeout(stdscr, -1);
    return sequence;
}

std::optional<std::uint8_t> CursesTerminal::waitForKey() {
    for (;;) {
        wint_t key = 0;
        errno = 0;
        const int kind = wget_wch(stdscr, &key);
        if (kind == ERR) {
            if (errno == EINTR) continue;
            return std::nullopt;  // end of input: the terminal has hung up
        }
        if (kind == KEY_CODE_YES && key == KEY_RESIZE) {
            adaptToSize();
            continue;
        }
        if (!fits_) continue;  // behind the notice a key would act unseen
        const auto code = keyCode(kind, key);
        if (!code || (*code == escapeKey && swallowedUnlistedKey())) continue;
        return code;
    }
}

}  // namespace

std::unique_ptr<Terminal> openCursesTerminal() {
    if (!isatty(STDIN_FILENO)) throw TerminalUnavailable("standard input is not a terminal");
    if (!isatty(STDOUT_FILENO)) throw TerminalUnavailable("standard output is not a terminal");
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw TerminalUnavailable("TERM is not set, so the terminal type is unknown");

    // Only the character set follows the user's locale; numbers keep their decimal point.
    std::setlocale(LC_CTYPE, "");
    armTerminalRestore(STDOUT_FILENO);
    SCREEN* screen = newterm(type, stdout, stdin);
    if (screen == nullptr)
        throw TerminalUnavailable(std::string("the terminal type \"") + type + "\" is not in the terminal database");
    if (!canAddressCursor()) {
        endwin();
        delscreen(screen);
        throw TerminalUnavailable(std::string("the terminal type \"") + type + "\" cannot move the cursor");
    }
    return std::make_unique<CursesTerminal>(screen);
}
