#pragma once

#include <string>

// Control sequences built from the terminal's terminfo entry. Needs the curses screen set up.

// What ending curses sends, prepared for the signal handler: default colours and attributes, the whole
// screen of `rows` rows as the scroll region, the cursor visible on the last row, keypad and alternate
// screen off. Padding is worked out; capabilities the terminal lacks add nothing.
std::string restoreSequence(int rows);

// What clears the whole screen in the terminal's default colours, as the program leaves it at its end.
std::string clearScreenSequence();

// Whether the terminal can put the cursor on any cell, which a full-screen program cannot do without.
bool canAddressCursor();

// What takes the screen again after a suspend: the alternate screen and the keypad mode, which the
// restore undid.
std::string resumeSequence();

// What the terminal database says of the terminal type `type`, read without starting curses and without
// writing anything.
enum class TerminalDescription { missing, cannotAddressCursor, usable };
TerminalDescription lookUpTerminal(const char* type);
