#pragma once

#include <array>
#include <cstddef>
#include <string>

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
// before the command runs, the question it asks first (none for nullptr), and the command, which gets the
// answer. A row without a command, or with nullptr for it, does not compile.
struct CommandRow {
    consteval CommandRow(char rowKey, CommandGroup rowGroup, bool rowEchoesKey, QuestionFor rowQuestion,
                         Command rowCommand)
        : key(rowKey), group(rowGroup), echoesKey(rowEchoesKey), question(rowQuestion), command(rowCommand) {}
    CommandRow(char, CommandGroup, bool, QuestionFor, std::nullptr_t) = delete;

    char key;
    CommandGroup group;
    bool echoesKey;
    QuestionFor question;
    Command command;
};

// Every command, in the order the key loop searches them. Adding a command takes a row here; its function
// from the state and the answer to what it did (Reply), with its question if it asks one; and its key in
// the help screen's lines (helpLines), which a test requires of every row. A command that shows a new kind
// of result adds an outcome (outcome/outcome.h) with its text (outcome/shown_text.h) and its screen
// (view/screen_view.cpp).
inline constexpr std::array commandTable = {
    CommandRow{'E', CommandGroup::registers, true, nullptr, exchangeCommand},
    CommandRow{'J', CommandGroup::registers, true, nullptr, conjugateX},
    CommandRow{'P', CommandGroup::registers, true, nullptr, toParallel},
    CommandRow{'R', CommandGroup::registers, true, recallQuestion, recallMemory},
    CommandRow{'S', CommandGroup::registers, true, nullptr, toSeries},
    CommandRow{'T', CommandGroup::registers, true, lengthQuestion, addTransmissionLine},
    CommandRow{'+', CommandGroup::registers, true, nullptr, addSeries},
    CommandRow{'&', CommandGroup::registers, true, nullptr, addParallel},
    CommandRow{'*', CommandGroup::registers, true, multiplyQuestion, multiplyX},
    CommandRow{'/', CommandGroup::registers, true, divideQuestion, divideX},
    CommandRow{'M', CommandGroup::display, false, storeQuestion, storeMemory},
    CommandRow{'?', CommandGroup::display, false, viewQuestion, viewMemory},
    CommandRow{'F', CommandGroup::display, false, frequencyQuestion, setFrequency},
    CommandRow{'Z', CommandGroup::display, false, z0Question, setZ0},
    CommandRow{'V', CommandGroup::display, false, velocityFactorQuestion, setVelocityFactor},
    CommandRow{'H', CommandGroup::display, false, nullptr, showHelp},
    CommandRow{'L', CommandGroup::display, true, nullptr, showLineLength},
    CommandRow{'Q', CommandGroup::display, true, nullptr, showQualityFactor},
    CommandRow{'W', CommandGroup::display, true, nullptr, showVswr},
    CommandRow{'X', CommandGroup::display, true, nullptr, showInductanceOrCapacitance},
    CommandRow{'N', CommandGroup::display, true, nullptr, showMatchingNetworks},
    CommandRow{'G', CommandGroup::display, true, nullptr, showReflection},
    CommandRow{'A', CommandGroup::display, true, nullptr, showAdmittance},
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
