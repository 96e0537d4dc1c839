/*
 * Draws the command menu and shows it in the middle of a session. showHelpScreen clears the whole
 * screen and waits for a key, so helpCommand copies the scrolling rows out of the console first,
 * then writes them back and redraws the status line. Both leave the console in white on black
 * before tape text is written.
 */
#include "ui/help_screen.h"

#include <array>
#include <cstdint>
#include <string>

#include "ui/screen_view.h"

namespace {

// 22 characters with the blanks: from column 30 they end at column 51, which centres them in 80
// columns.
constexpr char title[] = " QUELMAR COMMAND MENU ";
constexpr char creditText[] = " QUELMAR version " QUELMAR_VERSION " ";

// Rows 3 to 24 of the help screen.
constexpr std::array<const char*, 22> helpLines = {
    "Operating on X register only:",
    "      J     conJugate of X",
    "      L     transmission Line length for reactive part of X",
    "      P     Parallel form of X (from series)",
    "      Q     Q of X",
    "      S     Series form of X (from parallel)",
    "      T     Transmission line in series with X",
    "      W     VSWR of X",
    "      X     show L or C corresponding to X",
    "     * /    multiply or divide X by a scaling factor",
    "Operating on X and Y registers:",
    "      +     add X and Y in series",
    "      &     add X and Y in parallel",
    "      E     Exchange X and Y",
    "Operating on memory n (n = 1-9):",
    "      Mn    store X in memory n",
    "      Rn    read memory n into X",
    "      ?n    look at memory n (X unaffected)",
    "Also:",
    "    F Z V   set new Frequency (Hz), Z0 impedance, Velocity factor",
    "     Esc    quit",
    "      H     show this Help screen again (see QUELMAR.TXT for more information)",
};

// Row 25 lies below the help lines and the saved tape rows. White on black is set again at the end
// because helpCommand writes the tape back right after this call.
void showWaitNotice(Console& console) {
    console.setColor(black, cyan);
    console.moveTo(25, 35);
    console.writeText(" Wait ... ");
    console.setColor(white, black);
}

}  // namespace

void showHelpScreen(Session& session) {
    Console& console = session.console;
    console.clearScreen();
    console.setColor(black, cyan);
    console.moveTo(2, 30);
    console.writeText(title);
    console.newLine();
    console.setColor(white, black);
    // Stops one short of the end: 21 lines with line ends fill rows 3 to 23, which puts the last
    // one on row 24.
    for (std::size_t i = 0; i + 1 < helpLines.size(); ++i) {
        console.writeText(helpLines[i]);
        console.newLine();
    }
    // The last line ends without a line end so that the screen does not scroll.
    console.writeText(helpLines.back());
    console.moveTo(25, 1);
    console.setColor(black, cyan);
    console.writeText(creditText);
    writePressEnterPrompt(console);
    console.setColor(white, black);
    // The key's value is not looked at, so a key other than Enter also goes on.
    console.readKey();
    clearMessageLine(console);
}

void helpCommand(Session& session) {
    Console& console = session.console;
    clearMessageLine(console);
    showWaitNotice(console);

    // Only the characters are kept: the tape comes back in white on black.
    std::array<std::array<char, screenColumns>, scrollingRows> savedTape{};
    // This copy has to come before showHelpScreen, whose clearScreen wipes the tape. Console rows
    // and columns count from 1 and the array from 0: row 1, column 80 goes to savedTape[0][79].
    for (int row = 1; row <= scrollingRows; ++row)
        for (int column = 1; column <= screenColumns; ++column)
            savedTape[row - 1][column - 1] = static_cast<char>(console.charAt(row, column));

    showHelpScreen(session);
    showWaitNotice(console);
    // A whole row at a time: writing column 80 leaves the cursor there, so not even row 24 scrolls.
    for (int row = 1; row <= scrollingRows; ++row) {
        console.moveTo(row, 1);
        // The saved rows have no terminating null, so the length is given explicitly.
        console.writeText(std::string_view(savedTape[row - 1].data(), screenColumns));
    }
    drawStatusLine(session);
    session.state.redisplay = false;
}
