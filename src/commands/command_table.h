#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <variant>

#include "commands/command.h"
#include "commands/memory_commands.h"
#include "commands/readout_commands.h"
#include "commands/register_commands.h"
#include "commands/settings_commands.h"

// How the key loop searches the commands: the group of those that may change X and Y first.
enum class CommandGroup {
    registers,  // may change X and Y, and so be followed by a tape block
    display,    // shows a result, stores a memory, sets a setting or shows help
};

// One command key: the key (upper case), its group, whether the key is written behind the prompt glyph
// before the command runs, and what it runs: a command without a question, or a question and the
// command that takes its kind of answer (NumberCommand, SettingCommand, MemoryCommand). A row without a
// command or a question, or with nullptr for one, does not compile.
struct CommandRow {
    consteval CommandRow(char rowKey, CommandGroup rowGroup, bool rowEchoesKey, CommandAction rowAction)
        : key(rowKey), group(rowGroup), echoesKey(rowEchoesKey), action(rowAction) {}
    CommandRow(char, CommandGroup, bool, std::nullptr_t) = delete;

    char key;
    CommandGroup group;
    bool echoesKey;
    CommandAction action;
};

// Every command, in the order the key loop searches them. Adding a command takes a row here; its function
// from the state (and the answer) to what it did (Reply), with its question if it asks one; and its key in
// the help screen's lines (helpLines), which a test requires of every row. A command that shows a new kind
// of result adds an outcome (outcome/outcome.h) with its text (outcome/shown_text.h) and its screen
// (view/screen_view.cpp).
inline constexpr std::array commandTable = {
    CommandRow{'E', CommandGroup::registers, true, exchangeCommand},
    CommandRow{'J', CommandGroup::registers, true, conjugateX},
    CommandRow{'P', CommandGroup::registers, true, toParallel},
    CommandRow{'R', CommandGroup::registers, true, MemoryCommand{recallQuestion, recallMemory}},
    CommandRow{'S', CommandGroup::registers, true, toSeries},
    CommandRow{'T', CommandGroup::registers, true, NumberCommand{lengthQuestion, addTransmissionLine}},
    CommandRow{'+', CommandGroup::registers, true, addSeries},
    CommandRow{'&', CommandGroup::registers, true, addParallel},
    CommandRow{'*', CommandGroup::registers, true, NumberCommand{multiplyQuestion, multiplyX}},
    CommandRow{'/', CommandGroup::registers, true, NumberCommand{divideQuestion, divideX}},
    CommandRow{'M', CommandGroup::display, false, MemoryCommand{storeQuestion, storeMemory}},
    CommandRow{'?', CommandGroup::display, false, MemoryCommand{viewQuestion, viewMemory}},
    CommandRow{'F', CommandGroup::display, false, SettingCommand{frequencyQuestion, setFrequency}},
    CommandRow{'Z', CommandGroup::display, false, SettingCommand{z0Question, setZ0}},
    CommandRow{'V', CommandGroup::display, false, SettingCommand{velocityFactorQuestion, setVelocityFactor}},
    CommandRow{'H', CommandGroup::display, false, showHelp},
    CommandRow{'L', CommandGroup::display, true, showLineLength},
    CommandRow{'Q', CommandGroup::display, true, showQualityFactor},
    CommandRow{'W', CommandGroup::display, true, showVswr},
    CommandRow{'X', CommandGroup::display, true, showInductanceOrCapacitance},
    CommandRow{'N', CommandGroup::display, true, showMatchingNetworks},
    CommandRow{'G', CommandGroup::display, true, showReflection},
    CommandRow{'A', CommandGroup::display, true, showAdmittance},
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
