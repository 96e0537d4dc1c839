#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

// One line of the command menu: the keys it explains, and what they do. A heading has no keys.
struct HelpLine {
    std::string_view keys;
    std::string_view text;
};

// Rows 3 to 24 of the help screen.
inline constexpr std::array<HelpLine, 22> helpLines = {{
    {"", "Operating on X register only:"},
    {"J", "conJugate of X"},
    {"L", "transmission Line length for reactive part of X"},
    {"P", "Parallel form of X (from series)"},
    {"Q", "Q of X"},
    {"S", "Series form of X (from parallel)"},
    {"T", "Transmission line in series with X"},
    {"W", "VSWR of X"},
    {"X", "show L or C corresponding to X"},
    {"* /", "multiply or divide X by a scaling factor"},
    {"", "Operating on X and Y registers:"},
    {"+", "add X and Y in series"},
    {"&", "add X and Y in parallel"},
    {"E", "Exchange X and Y"},
    {"", "Operating on memory n (n = 1-9):"},
    {"Mn", "store X in memory n"},
    {"Rn", "read memory n into X"},
    {"?n", "look at memory n (X unaffected)"},
    {"", "Also:"},
    {"F Z V", "set new Frequency (Hz), Z0 impedance, Velocity factor"},
    {"Esc", "quit"},
    {"H", "show this Help screen again (see QUELMAR.TXT for more information)"},
}};

// The commands added beside the menu, in the right half of rows that the menu leaves free there: each at
// `row`, its key at column 49 and what it does from column 53.
struct HelpAside {
    int row;
    char key;
    std::string_view text;
};

inline constexpr int helpAsideColumn = 49;

inline constexpr std::array<HelpAside, 3> helpAsides = {{
    {6, 'N', "matching Network for X"},
    {7, 'G', "Gamma: reflection of X"},
    {8, 'A', "Admittance G + jB of X"},
}};

// A line of the menu as the screen shows it: a heading from column 1; keys centred on column 7 in a
// column of 12, then what they do.
std::string helpLineText(const HelpLine& line);

// The command menu on a full screen, the press-Enter prompt on row 25 after the credit line.
void drawHelpScreen(Console& console);

// Leaves the help screen for a screen drawn anew: row 25 blank, white on black.
void leaveHelpScreen(Console& console);

// The help screen covers the tape's characters (SavedTape, console/screen_grid.h) while it is shown over
// it.

// The help screen over the register tape (the H command); returns the tape.
SavedTape openHelpOverTape(Console& console);

// The register tape back from under the help screen; row 25 is left blank for the status line.
void closeHelpOverTape(Console& console, const SavedTape& tape);
