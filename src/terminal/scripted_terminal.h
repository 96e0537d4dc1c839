#pragma once

#include <cstddef>
#include <deque>
#include <string_view>
#include <vector>

#include "console/terminal.h"

// A terminal for tests and fuzzing: keys come from a list, bells and scrolls are counted; the grid
// itself is read from the console. When the list runs out the session ends, so a test can stop anywhere.
class ScriptedTerminal : public Terminal {
public:
    ScriptedTerminal() = default;
    explicit ScriptedTerminal(std::string_view keys) { type(keys); }

    // Appends keys, one byte each ("\r" is Enter, "\x1b" Esc).
    void type(std::string_view keys) {
        for (char c : keys) keys_.push_back(Key{static_cast<std::uint8_t>(c)});
    }
    // Appends keys, navigation keys among them.
    void press(Key key) { keys_.push_back(key); }
    void press(const std::vector<Key>& keys) { keys_.insert(keys_.end(), keys.begin(), keys.end()); }

    void present(const ScreenGrid&, int cursorRow, int cursorColumn) override {
        cursorRow_ = cursorRow;
        cursorColumn_ = cursorColumn;
    }
    void tapeScrolled() override { ++scrolls_; }
    std::optional<Key> waitForKey() override {
        if (keys_.empty()) return std::nullopt;
        const Key key = keys_.front();
        keys_.pop_front();
        return key;
    }
    void bell() override { ++bells_; }

    int bells() const { return bells_; }
    int scrolls() const { return scrolls_; }
    std::size_t keysLeft() const { return keys_.size(); }
    int presentedCursorRow() const { return cursorRow_; }
    int presentedCursorColumn() const { return cursorColumn_; }

private:
    std::deque<Key> keys_;
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
    int bells_ = 0;
    int scrolls_ = 0;
};
