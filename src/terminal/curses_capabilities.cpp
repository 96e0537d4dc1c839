/*
 * Builds terminal control sequences as plain strings from the current terminfo entry, so that they
 * can be written later without calling curses. Each builder appends capabilities in the order the
 * terminal must receive them.
 */
#include "terminal/curses_capabilities.h"

#include <curses.h>
#include <term.h>
#include <unistd.h>

namespace {

// tputs hands its output function one byte and no context, so the destination string travels
// through this variable, set only while appendCapability runs.
std::string* tputsTarget = nullptr;

int appendToTarget(int byte) {
    tputsTarget->push_back(static_cast<char>(byte));
    return byte;
}

void appendCapability(std::string& bytes, const char* capability) {
    // Terminfo marks an absent capability with null and a cancelled one with -1; neither may be
    // passed to tputs.
    if (capability == nullptr || capability == reinterpret_cast<const char*>(-1)) return;
    tputsTarget = &bytes;
    tputs(capability, 1, appendToTarget);
    tputsTarget = nullptr;
}

}  // namespace

std::string restoreSequence(int rows) {
    std::string bytes;
    appendCapability(bytes, orig_pair);
    appendCapability(bytes, exit_attribute_mode);
    if (change_scroll_region != nullptr) appendCapability(bytes, tiparm(change_scroll_region, 0, rows - 1));
    // Comes after the scroll region, since setting that can move the cursor. Rows count from 0, so
    // 25 rows put it on row 24.
    if (cursor_address != nullptr) appendCapability(bytes, tiparm(cursor_address, rows - 1, 0));
    appendCapability(bytes, cursor_normal);
    appendCapability(bytes, keypad_local);
    appendCapability(bytes, exit_ca_mode);
    return bytes;
}

std::string clearScreenSequence() {
    std::string bytes;
    appendCapability(bytes, orig_pair);
    appendCapability(bytes, exit_attribute_mode);
    appendCapability(bytes, clear_screen);
    return bytes;
}

bool canAddressCursor() { return cursor_address != nullptr; }

std::string resumeSequence() {
    std::string bytes;
    appendCapability(bytes, enter_ca_mode);
    appendCapability(bytes, keypad_xmit);
    return bytes;
}

TerminalDescription lookUpTerminal(const char* type) {
    int error = 0;
    // With an error pointer given, setupterm returns on failure instead of printing a message and
    // exiting.
    if (setupterm(type, STDOUT_FILENO, &error) != OK) return TerminalDescription::missing;
    const bool addressable = canAddressCursor();
    // The capability names read through cur_term, so the answer is taken before the entry is
    // freed.
    del_curterm(cur_term);
    return addressable ? TerminalDescription::usable : TerminalDescription::cannotAddressCursor;
}
