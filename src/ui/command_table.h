#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "ui/help_screen.h"
#include "ui/memory_commands.h"
#include "ui/readout_commands.h"
#include "ui/register_commands.h"
#include "ui/session.h"
#include "ui/settings_commands.h"

// How the key loop searches the commands: the group of those that may change X and Y first.
enum class CommandGroup {
    registers,  // may change X and Y, and so be followed by a tape block
    display,    // shows a result, stores a memory, sets a setting or shows help
};

// One command key: the key (upper case), its group, whether the key is written behind the prompt glyph
// before the command runs, and the command. A row without a command, or with nullptr, does not compile.
struct CommandRow {
    consteval CommandRow(char rowKey, CommandGroup rowGroup, bool rowEchoesKey, Command rowCommand)
        : key(rowKey), group(rowGroup), echoesKey(rowEchoesKey), command(rowCommand) {}
    CommandRow(char, CommandGroup, bool, std::nullptr_t) = delete;

    char key;
    CommandGroup group;
    bool echoesKey;
    Command command;
};

// Every command, in the order the key loop searches them. Adding a command takes a row here; its function,
// which returns what it did (CommandResult); and its key in the help screen's lines (helpLines) and in the
// status line's legend, which a test requires of every row. A command that shows a new kind of result
// adds an outcome (ui/outcome.h) with its text and its screen (ui/screen_view.cpp).
inline constexpr std::array commandTable = {
    CommandRow{'E', CommandGroup::registers, true, exchangeCommand},
    CommandRow{'J', CommandGroup::registers, true, conjugateX},
    CommandRow{'P', CommandGroup::registers, true, toParallel},
    CommandRow{'R', CommandGroup::registers, true, recallMemory},
    CommandRow{'S', CommandGroup::registers, true, toSeries},
    CommandRow{'T', CommandGroup::registers, true, addTransmissionLine},
    CommandRow{'+', CommandGroup::registers, true, addSeries},
    CommandRow{'&', CommandGroup::registers, true, addParallel},
    CommandRow{'*', CommandGroup::registers, true, multiplyX},
    CommandRow{'/', CommandGroup::registers, true, divideX},
    CommandRow{'M', CommandGroup::display, false, storeMemory},
    CommandRow{'?', CommandGroup::display, false, viewMemory},
    CommandRow{'F', CommandGroup::display, false, setFrequency},
    CommandRow{'Z', CommandGroup::display, false, setZ0},
    CommandRow{'V', CommandGroup::display, false, setVelocityFactor},
    CommandRow{'H', CommandGroup::display, false, helpCommand},
    CommandRow{'L', CommandGroup::display, true, showLineLength},
    CommandRow{'Q', CommandGroup::display, true, showQualityFactor},
    CommandRow{'W', CommandGroup::display, true, showVswr},
    CommandRow{'X', CommandGroup::display, true, showInductanceOrCapacitance},
};

// Every row has a key of its own: the key loop would never reach a second row with the same key.
consteval bool keysAreDistinct(const decltype(commandTable)& table) {
    for (std::size_t i = 0; i < table.size(); ++i)
        for (std::size_t j = 0; j < i; ++j)
            if (table[j].key == table[i].key) return false;
    return true;
}
static_assert(keysAreDistinct(commandTable), "every command row needs a key of its own");

// The row of an upper-cased key, or nullptr for a key that is no command.
inline const CommandRow* findCommand(char key) {
    for (const CommandRow& row : commandTable)
        if (row.key == key) return &row;
    return nullptr;
}

// The keys of one group in table order.
inline std::string commandKeys(CommandGroup group) {
    std::string keys;
    for (const CommandRow& row : commandTable)
        if (row.group == group) keys += row.key;
    return keys;
}
