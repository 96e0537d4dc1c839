/*
 * Scans commandTable from its first row, for one key's row or for the keys of a group.
 */
#include "ui/command_table.h"

const CommandRow* findCommand(char key) {
    for (const CommandRow& row : commandTable)
        if (row.key == key) return &row;
    return nullptr;
}

std::string commandKeys(CommandGroup group) {
    std::string keys;
    for (const CommandRow& row : commandTable)
        if (row.group == group) keys += row.key;
    return keys;
}
