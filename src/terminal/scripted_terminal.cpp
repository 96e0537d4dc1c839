/*
 * Plays back queued keys in the order typed, ending with std::nullopt once none are left, and
 * records the cursor position last presented.
 */
#include "terminal/scripted_terminal.h"

void ScriptedTerminal::type(std::string_view keys) {
    for (char c : keys) keys_.push_back(static_cast<std::uint8_t>(c));
}

void ScriptedTerminal::present(const ScreenGrid&, int cursorRow, int cursorColumn) {
    cursorRow_ = cursorRow;
    cursorColumn_ = cursorColumn;
    ++presents_;
}

std::optional<std::uint8_t> ScriptedTerminal::waitForKey() {
    if (keys_.empty()) return std::nullopt;
    std::uint8_t key = keys_.front();
    keys_.pop_front();
    return key;
}
