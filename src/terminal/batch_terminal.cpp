#include "terminal/batch_terminal.h"

#include <unistd.h>

#include <cerrno>

BatchTerminal::BatchTerminal(int input) : input_(input), bytes_(readSize) {}

BatchTerminal::BatchTerminal(std::string bytes) : input_(-1), given_(std::move(bytes)) {}

namespace {

// The keys that confirm the quit dialog, after which the console clears its grid and shows it no more.
bool mayConfirmQuit(std::uint8_t key) { return key == 'Y' || key == 'y'; }

}  // namespace

void BatchTerminal::present(const ScreenGrid& grid, int cursorRow, int cursorColumn) {
    presented_ = &grid;
    cursorRow_ = cursorRow;
    cursorColumn_ = cursorColumn;
}

const ScreenGrid& BatchTerminal::shownGrid() const { return kept_ ? *kept_ : *presented_; }

// Decodes the next block of input; at its end, gives up on a character left incomplete.
void BatchTerminal::readMore() {
    keys_.clear();
    nextKey_ = 0;
    if (input_ < 0) {
        for (const char byte : given_) decoder_.feed(static_cast<std::uint8_t>(byte), keys_);
        decoder_.flush(keys_);
        given_ = std::string();
        inputEnded_ = true;
        return;
    }
    if (readObserver_) readObserver_();
    ssize_t count = 0;
    do {
        count = read(input_, bytes_.data(), bytes_.size());
    } while (count < 0 && errno == EINTR);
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

bool BatchTerminal::keyAvailable() {
    while (nextKey_ == keys_.size() && !inputEnded_) readMore();
    return nextKey_ < keys_.size();
}

std::optional<Key> BatchTerminal::waitForKey() {
    kept_.reset();
    if (observer_ && !observer_(*this)) {
        // The input ends here, keys already decoded included.
        inputEnded_ = true;
        keys_.clear();
        nextKey_ = 0;
    }
    const bool keyFollows = keyAvailable();
    // Until the next present the console's grid is the screen shown, except where the session may end
    // here and the console may change its grid without showing it again: those screens are kept.
    if (!keyFollows || mayConfirmQuit(keys_[nextKey_])) kept_ = *presented_;
    if (!keyFollows) return std::nullopt;
    ++keysRead_;
    return Key{keys_[nextKey_++]};
}
