/*
 * Turns input bytes into a queue of decoded keys and hands them out one by one, reading again only
 * once the queue is used up. Bytes given at construction form a single block that also ends the
 * input.
 */
#include "terminal/batch_terminal.h"

#include <unistd.h>

#include <cerrno>

BatchTerminal::BatchTerminal(int input) : input_(input), bytes_(readSize) {}

BatchTerminal::BatchTerminal(std::string bytes) : input_(-1), given_(std::move(bytes)) {}

void BatchTerminal::present(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
    presented_ = &grid;
    cursorRow_ = cursorRow;
    cursorColumn_ = cursorColumn;
}

// Decodes the next block of input; at its end, gives up on a character left incomplete.
void BatchTerminal::readMore() {
    // Drops nothing unread: keyAvailable calls this only when every decoded key has been returned.
    keys_.clear();
    nextKey_ = 0;
    if (input_ < 0) {
        for (const char byte : given_) decoder_.feed(static_cast<std::uint8_t>(byte), keys_);
        decoder_.flush(keys_);
        given_ = std::string();
        inputEnded_ = true;
        return;
    }
    ssize_t count = 0;
    do {
        count = read(input_, bytes_.data(), bytes_.size());
    } while (count < 0 && errno == EINTR);
    // Keys returned earlier stand, but a character left incomplete is not flushed here, unlike at
    // a normal end.
    if (count < 0) {
        readError_ = errno;
        inputEnded_ = true;
        return;
    }
    if (count == 0) {
        inputEnded_ = true;
        decoder_.flush(keys_);
        return;
    }
    for (ssize_t i = 0; i < count; ++i) decoder_.feed(static_cast<std::uint8_t>(bytes_[i]), keys_);
}

// Loops because a block can yield no key, as when it holds just the first byte of a multi-byte
// character.
bool BatchTerminal::keyAvailable() {
    while (nextKey_ == keys_.size() && !inputEnded_) readMore();
    return nextKey_ < keys_.size();
}

std::optional<Key> BatchTerminal::waitForKey() {
    if (!keyAvailable()) return std::nullopt;
    ++keysRead_;
    return Key{keys_[nextKey_++]};
}
