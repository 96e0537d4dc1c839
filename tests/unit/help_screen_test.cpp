#include "view/help_screen.h"

#include <map>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"
#include "commands/command_table.h"
#include "view/screen_view.h"

namespace {

// Rows 3 to 24 of the command menu, as the program has always shown them.
const char* const menuRows[] = {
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

// The help screen the user sees while it waits for its key: a session starts on it.
using ShownHelpScreen = ScriptedCalculator;

TEST(HelpScreen, ShowsTheMenuRowByRow) {
    ShownHelpScreen help;
    EXPECT_EQ(rowText(help.console, 2, 30, 51), " QUELMAR COMMAND MENU ");
    // The menu where it has always been; the commands added since beside it, on three rows it leaves free.
    const std::map<int, std::string> asides = {
        {6, "N   matching Network for X"}, {7, "G   Gamma: reflection of X"}, {8, "A   Admittance G + jB of X"}};
    for (int row = 3; row <= 24; ++row) {
        std::string menu = rowText(help.console, row, 1, 48);
        menu.erase(menu.find_last_not_of(' ') + 1);
        EXPECT_EQ(asides.contains(row) ? menu : trimmedRow(help.console, row), menuRows[row - 3]) << row;
        std::string aside = rowText(help.console, row, 49, 80);
        aside.erase(aside.find_last_not_of(' ') + 1);
        if (asides.contains(row)) {
            EXPECT_EQ(aside, asides.at(row)) << row;
        }
    }
    EXPECT_EQ(help.terminal.scrolls(), 0) << "the last row ends without a line end";
}

// The keys a text names, word by word: a word's first character ("Mn" is M), or Esc by its name.
std::set<char> keysNamedIn(const std::string& text) {
    std::set<char> keys;
    std::istringstream words(text);
    for (std::string word; words >> word;) keys.insert(word == "Esc" ? '\x1b' : word[0]);
    return keys;
}

// Every command is explained on the help screen, the menu's or beside it from column 49; every command of
// the menu is named on the status line too, where the settings' labels F=, Z= and V= name their commands,
// and those beside it are not (the status line stays as it was before them); every key named is a
// command, or Esc.
TEST(HelpScreen, TheMenuAndTheStatusLineNameEveryCommandAndNoOther) {
    ShownHelpScreen help;
    std::set<char> menuKeys;
    std::set<char> asideKeys;
    for (int row = 3; row <= 24; ++row) {
        const std::set<char> keys = keysNamedIn(rowText(help.console, row, 1, 12));
        if (rowText(help.console, row, 1, 1) == " ") menuKeys.insert(keys.begin(), keys.end());
        // Beside the menu: a key at column 49 and blanks up to what it does, where the menu's text ends sooner.
        const std::string aside = rowText(help.console, row, 47, 52);
        if (aside.substr(0, 2) == "  " && aside[2] != ' ' && aside.substr(3) == "   ") asideKeys.insert(aside[2]);
    }
    EXPECT_EQ(asideKeys, (std::set<char>{'N', 'G', 'A'}));
    ScriptedCalculator status;
    drawStatusLine(status.console, Settings{});
    std::set<char> legendKeys = keysNamedIn(rowText(status.console, 25, 30, 80));
    for (const char* label : {"F=", "Z=", "V="})
        if (rowText(status.console, 25, 1, 29).find(label) != std::string::npos) legendKeys.insert(label[0]);

    for (const CommandRow& row : commandTable) {
        const bool aside = asideKeys.contains(row.key);
        EXPECT_TRUE(menuKeys.contains(row.key) || aside) << row.key << " is not on the help screen";
        EXPECT_EQ(legendKeys.contains(row.key), !aside) << row.key << " on the status line";
    }
    for (const std::set<char>& named : {menuKeys, legendKeys, asideKeys})
        for (const char key : named)
            EXPECT_TRUE(key == '\x1b' || findCommand(key)) << "'" << key << "' is named but is no command";
}

}  // namespace
