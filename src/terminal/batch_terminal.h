#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "terminal/key_decoder.h"
#include "console/terminal.h"

// A terminal with no screen and no keyboard, for batch runs: the keys are the bytes read from a file
// descriptor to its end, decoded as typed keys in the locale's encoding (KeyDecoder), so every byte
// means what it means when typed. Every ESC is Esc: there are no escape sequences to take apart. The
// bell is silent. The back-end keeps the screen it was last shown, which is what a user would have seen
// last. It refers to the grid presented rather than copying it at every present, which would be most of
// a batch run's work: whoever presents it leaves it as shown until the next present.
class BatchTerminal final : public Terminal {
public:
    // Keys come from `input`, which stays open and owned by the caller.
    explicit BatchTerminal(int input);
    // Keys come from `bytes`, decoded as if read from a file that holds them.
    explicit BatchTerminal(std::string bytes);

    // The next key has to be read from the input, which may wait for it: the moment to hand a reader what
    // is ready, as a reader of a pipe then has it before the program waits for the next key.
    bool readsBeforeNextKey() const { return nextKey_ == keys_.size() && !inputEnded_ && input_ >= 0; }

    void present(const ScreenGrid& grid, int cursorRow, int cursorColumn) override;
    void tapeScrolled() override {}
    // The next key, or std::nullopt once the input has ended or a read has failed (see readError).
    std::optional<Key> waitForKey() override;
    void bell() override {}

    // The screen last presented, as it was at the wait that followed.
    const ScreenGrid& shownGrid() const { return *presented_; }
    int shownCursorRow() const { return cursorRow_; }
    int shownCursorColumn() const { return cursorColumn_; }
    std::size_t keysRead() const { return keysRead_; }
    // The errno of a read that failed, which ended the input; 0 while none has.
    int readError() const { return readError_; }

private:
    bool keyAvailable();
    void readMore();

    static constexpr std::size_t readSize = 64 * 1024;

    int input_;           // -1 for keys given as bytes
    std::string given_;   // the bytes given instead of an input, until they are decoded
    KeyDecoder decoder_;
    std::vector<char> bytes_;
    std::vector<std::uint8_t> keys_;  // decoded and not yet returned from keys_[nextKey_] on
    std::size_t nextKey_ = 0;
    bool inputEnded_ = false;
    int readError_ = 0;
    std::size_t keysRead_ = 0;
    // The grid presented, which stays as shown until the next present; a grid must be presented before
    // the first wait.
    const ScreenGrid* presented_ = &blankGrid_;
    static constexpr ScreenGrid blankGrid_{};
    int cursorRow_ = 1;
    int cursorColumn_ = 1;
};
