#include "terminal/curses_terminal.h"

#include <curses.h>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "text/cp437_unicode.h"
#include "terminal/curses_capabilities.h"
#include "terminal/curses_job_control.h"
#include "terminal/curses_palette.h"
#include "terminal/curses_restore.h"
#include "terminal/curses_size.h"
#include "text/screen_text.h"
#include "text/shown_name.h"
#include "terminal/terminal_input.h"

namespace {

// Long enough for a function key's escape sequence to arrive whole over a slow link, short enough that
// Esc on its own feels immediate (curses waits a whole second by default).
constexpr int escapeDelayMilliseconds = 50;


// The calculator keys of the keys that curses recognises through the terminal database: Enter,
// Backspace, the navigation keys, and the application keypad wherever the database lists its sequences
// (as xterm's does, for some of them as KEY_A1, KEY_B2 and the like). A database without some of them
// (no kpp or knp, say) leaves their sequences to TerminalInput.
std::map<int, Key> recognisedKeyTable() {
    std::map<int, Key> table{
        {KEY_ENTER, Key::enter},
        {KEY_BACKSPACE, Key::backspace},
        {KEY_PPAGE, navigationKey(NavigationKey::pageUp)},
        {KEY_NPAGE, navigationKey(NavigationKey::pageDown)},
        {KEY_UP, navigationKey(NavigationKey::up)},
        {KEY_DOWN, navigationKey(NavigationKey::down)},
        {KEY_HOME, navigationKey(NavigationKey::home)},
        {KEY_END, navigationKey(NavigationKey::end)},
    };
    for (char final = '@'; final <= '~'; ++final) {
        const auto key = keypadKey(final);
        const char sequence[] = {'\x1b', 'O', final, '\0'};
        if (const int code = key ? key_defined(sequence) : 0; code > 0) table[code] = *key;
    }
    return table;
}

// Keeps Ctrl-S and Ctrl-Q as keys: with output flow control left on, a typed Ctrl-S would stop every
// write of the program, its restore at the end included. The modes become curses' program modes.
void turnOffOutputFlowControl() {
    termios modes{};
    if (tcgetattr(STDOUT_FILENO, &modes) != 0) return;
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON);
    tcsetattr(STDOUT_FILENO, TCSANOW, &modes);
    def_prog_mode();
}

// Puts back what opening the terminal took before curses started: the line modes found at the start
// (curses' own record of them may be other than what the program found), then the signal handlers.
void giveTerminalBack() {
    restoreStartModes();
    disarmTerminalRestore();  // only now: a signal before this still finds the terminal put right
    releaseJobControlSignals();
}

// While it lives, what is written to `fd` goes to /dev/null.
class OutputMuted {
public:
    explicit OutputMuted(int fd) : fd_(fd), saved_(fcntl(fd, F_DUPFD_CLOEXEC, 3)) {
        const int nowhere = open("/dev/null", O_WRONLY | O_CLOEXEC);
        if (saved_ >= 0 && nowhere >= 0) dup2(nowhere, fd_);
        if (nowhere >= 0) close(nowhere);
    }
    ~OutputMuted() {
        if (saved_ < 0) return;
        dup2(saved_, fd_);
        close(saved_);
    }
    OutputMuted(const OutputMuted&) = delete;
    OutputMuted& operator=(const OutputMuted&) = delete;

private:
    int fd_;
    int saved_;
};

class CursesTerminal final : public Terminal {
public:
    // Curses writes to `output`, a stream of its own on the terminal, which the terminal then owns.
    CursesTerminal(SCREEN* screen, std::FILE* output, std::unique_ptr<SizeForCurses> size);
    ~CursesTerminal() override;
    CursesTerminal(const CursesTerminal&) = delete;
    CursesTerminal& operator=(const CursesTerminal&) = delete;

    void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) override;
    void tapeScrolled() override;
    std::optional<Key> waitForKey() override;
    void bell() override;

private:
    void adaptToSize();
    void drawCell(int row, int column, const Cell& cell);
    void drawSizeNotice(TerminalSize reported, TerminalSize drawable);
    void placeCursorAndUpdate();
    void followJobControl();
    void suspend();
    bool readInput();

    SCREEN* screen_;
    std::FILE* output_;
    std::unique_ptr<SizeForCurses> size_;
    CursesPalette palette_;
    const bool unicode_ = localeGlyphEncoding() == GlyphEncoding::utf8;
    std::map<int, Key> recognisedKeys_;
    TerminalInput input_;
    std::vector<Key> keys_;  // decoded and not yet returned, oldest first
    std::size_t nextKey_ = 0;
    // While the screen fits: what curses' virtual screen holds of the console's grid, so that present()
    // passes on only the cells that changed. While it does not: the console's grid, kept for the moment
    // the terminal is large enough again.
    ScreenGrid shown_{};
    int cursorRow_ = 1;  // where present() last put the cursor, 1-based
    int cursorColumn_ = 1;
    bool fits_ = false;  // the terminal has room for all 80 by 25 cells
};

CursesTerminal::CursesTerminal(SCREEN* screen, std::FILE* output, std::unique_ptr<SizeForCurses> size)
    : screen_(screen), output_(output), size_(std::move(size)) {
    keypad(stdscr, TRUE);
    recognisedKeys_ = recognisedKeyTable();  // curses knows the database's keys once the keypad is on
    // Curses would recognise only the start of a mouse report (Esc [ M or Esc [ <, as the database lists
    // it) and hand on the rest as typed bytes; the terminal input takes the whole report apart instead.
    keyok(KEY_MOUSE, FALSE);
    cbreak();  // keys one by one, but Ctrl-C and Ctrl-\ still end the program through the signal handlers
    noecho();
    nonl();  // Enter arrives as carriage return
    intrflush(stdscr, FALSE);
    meta(stdscr, TRUE);  // bytes of 128 and above arrive whole, for the key decoder
    set_escdelay(escapeDelayMilliseconds);
    wtimeout(stdscr, 0);  // a read takes only what has arrived: the waits are waitForInput's
    idlok(stdscr, TRUE);  // lets curses scroll the tape with the terminal's scroll region
    turnOffOutputFlowControl();
    // Until the screen has once been left and resumed, ncurses flushes its output at every cursor move,
    // which splits one update into many small writes; leaving it before anything is drawn costs nothing
    // and lets every update go out in one write. The terminal sees nothing of the leaving and resuming
    // (they go to /dev/null once what curses' start wrote is out): it would leave and enter the
    // alternate screen again, and the resume resets every colour of the terminal (xterm's OSC 104), a
    // palette the user has set among them.
    doupdate();
    {
        const OutputMuted muted(fileno(output_));
        endwin();
        doupdate();
    }
    adaptToSize();
}

CursesTerminal::~CursesTerminal() {
    // The end is written as a signal's restore writes it, with a second's patience: curses' own writes
    // would wait for ever on a terminal that takes no output, so curses is not asked to end its screen.
    // The screen is cleared first: a terminal without an alternate screen would keep the last one.
    restoreTerminalNow(clearScreenSequence());
    giveTerminalBack();
    delscreen(screen_);
    if (output_ != stdout) std::fclose(output_);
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

void CursesTerminal::drawSizeNotice(TerminalSize reported, TerminalSize drawable) {
    const std::string lines[] = {
        "QUELMAR needs a terminal of at least " + std::to_string(screenColumns) + " x " + std::to_string(screenRows) +
            " characters;",
        "this one has " + std::to_string(reported.columns) + " x " + std::to_string(reported.rows) + ".",
        "Please make it larger.",
    };
    int row = 0;
    for (const std::string& line : lines)
        if (row < drawable.rows) mvwaddnstr(stdscr, row++, 0, line.c_str(), drawable.columns);
}

// Shows the calculator's screen at the top left when the terminal is large enough, else the notice;
// the whole screen is painted anew.
void CursesTerminal::adaptToSize() {
    const TerminalSize reported = size_->reported({LINES, COLS});
    const TerminalSize drawable = size_->bound(reported);
    if (drawable.rows != LINES || drawable.columns != COLS) resize_term(drawable.rows, drawable.columns);
    fits_ = reported.rows >= screenRows && reported.columns >= screenColumns;
    werase(stdscr);
    clearok(curscr, TRUE);  // what the terminal kept through the resize is unknown: repaint it all
    if (fits_) {
        wsetscrreg(stdscr, 0, scrollingRows - 1);
        for (int row = 1; row <= screenRows; ++row)
            for (int column = 1; column <= screenColumns; ++column) drawCell(row, column, shown_[row - 1][column - 1]);
    } else {
        drawSizeNotice(reported, drawable);
    }
    placeCursorAndUpdate();
    setRestoreSequence(restoreSequence(reported.rows));
}

// ----- suspend and resume ----------------------------------------------------------------------------

// Gives the terminal back as the program found it and stops; once continued, takes it again. Curses is
// not asked to end its screen: its writes would wait for ever on a terminal that takes no output, while
// the restore gives such a terminal a second. For curses the screen never ended, so it neither enters
// the screen anew (the program does) nor resets the terminal's colours on the way back.
void CursesTerminal::suspend() {
    restoreTerminalForSuspend();
    stopAsSuspended();
    retakeTerminalAfterSuspend(resumeSequence());  // ahead of what curses draws next
}

void CursesTerminal::followJobControl() {
    const JobControlRequests requests = takeJobControlRequests();
    if (requests.suspend) suspend();
    // Whoever had the terminal meanwhile may have changed its modes and screen, and its size may be new.
    if (requests.suspend || requests.continued) reset_prog_mode();
    if (requests.suspend || requests.continued || requests.resized) adaptToSize();
}

// ----- keys ------------------------------------------------------------------------------------------

// Reads what has arrived and passes it to the terminal input; waits first where nothing has. False when
// the terminal has gone.
bool CursesTerminal::readInput() {
    bool waited = false;
    for (;;) {
        const int read = wgetch(stdscr);
        if (read != ERR) {
            std::vector<Key> keys;
            if (read >= 0 && read <= 0xFF) {
                input_.feedByte(static_cast<std::uint8_t>(read), keys);
            } else {
                const auto found = recognisedKeys_.find(read);
                input_.feedRecognisedKey(found == recognisedKeys_.end() ? std::nullopt : std::optional(found->second), keys);
            }
            keys_.insert(keys_.end(), keys.begin(), keys.end());
            return true;
        }
        if (waited) return false;  // the terminal said it had input, yet a read failed: it has closed
        const TerminalInput::Wait wait = input_.wait();
        if (wait == TerminalInput::Wait::arrivedOnly) {
            input_.pause(keys_);
            return true;
        }
        switch (waitForInput(STDIN_FILENO, wait == TerminalInput::Wait::untilInput ? -1 : escapeDelayMilliseconds)) {
            case InputWait::ready: waited = true; break;
            case InputWait::timedOut: input_.pause(keys_); return true;
            case InputWait::signalled: return true;
            case InputWait::closed: return false;
        }
    }
}

std::optional<Key> CursesTerminal::waitForKey() {
    for (;;) {
        if (nextKey_ < keys_.size()) {
            const Key key = keys_[nextKey_++];
            if (fits_) return key;  // behind the notice a key would act unseen
            continue;
        }
        keys_.clear();
        nextKey_ = 0;
        followJobControl();
        if (!readInput()) return std::nullopt;
    }
}

}  // namespace

namespace {

// The terminal's type, once standard input and output have been found to be a terminal.
const char* terminalType() {
    if (!isatty(STDIN_FILENO)) throw TerminalUnavailable("standard input is not a terminal");
    if (!isatty(STDOUT_FILENO)) throw TerminalUnavailable("standard output is not a terminal");
    const char* type = std::getenv("TERM");
    if (type == nullptr || *type == '\0') throw TerminalUnavailable("TERM is not set, so the terminal type is unknown");
    return type;
}

std::string shownType(const char* type) { return "the terminal type \"" + shownName(type) + "\""; }

}  // namespace

void checkCursesTerminal() {
    const char* type = terminalType();
    switch (lookUpTerminal(type)) {
        case TerminalDescription::missing: throw TerminalUnavailable(shownType(type) + " is not in the terminal database");
        case TerminalDescription::cannotAddressCursor: throw TerminalUnavailable(shownType(type) + " cannot move the cursor");
        case TerminalDescription::usable: break;
    }
}

std::unique_ptr<Terminal> openCursesTerminal() {
    const char* type = terminalType();

    // Both before curses starts, so that it leaves every signal to the program.
    armTerminalRestore(STDOUT_FILENO);
    takeJobControlSignals();
    auto size = std::make_unique<SizeForCurses>();
    size->bound(size->reported({0, 0}));
    // Curses writes through a descriptor of its own, so that what it writes can be sent elsewhere for a
    // moment without touching standard output.
    const int cursesOutput = fcntl(STDOUT_FILENO, F_DUPFD_CLOEXEC, 3);
    std::FILE* output = cursesOutput >= 0 ? fdopen(cursesOutput, "w") : nullptr;
    if (output == nullptr) {
        if (cursesOutput >= 0) close(cursesOutput);
        output = stdout;
    }
    SCREEN* screen = newterm(type, output, stdin);
    if (screen == nullptr) {
        if (output != stdout) std::fclose(output);
        giveTerminalBack();
        throw TerminalUnavailable(shownType(type) + " is not in the terminal database");
    }
    if (!canAddressCursor()) {
        restoreTerminalNow({});  // with patience, where curses' endwin would wait for ever
        delscreen(screen);
        if (output != stdout) std::fclose(output);
        giveTerminalBack();
        throw TerminalUnavailable(shownType(type) + " cannot move the cursor");
    }
    return std::make_unique<CursesTerminal>(screen, output, std::move(size));
}
