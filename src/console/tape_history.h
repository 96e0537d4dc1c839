#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "console/screen_grid.h"

// The rows that have scrolled off the top of the tape, glyphs and colours as they were shown, the newest
// `capacity` of them. The ring grows as rows arrive, and keeps each row compactly: a tape row is mostly
// blanks, in a few runs of colour.
class TapeHistory {
public:
    explicit TapeHistory(std::size_t capacity) : capacity_(capacity) {}

    // Keeps the row; once the ring is full, the oldest kept row gives way.
    void keep(const ScreenRow& row);
    std::size_t size() const { return rows_.size(); }
    std::size_t capacity() const { return capacity_; }
    // The kept rows from the oldest, 0, to the newest, size() - 1.
    ScreenRow row(std::size_t index) const;

    // The heap the ring holds, given how many bytes the allocator takes for a request of n bytes.
    std::size_t heldBytes(std::size_t (*allocated)(std::size_t requested)) const;

private:
    std::size_t capacity_;
    // Each row as its runs of colour (a count, then a length, foreground and background a run), then
    // the column of its first character other than a blank and the codes from there to its last.
    std::vector<std::string> rows_;
    std::size_t oldest_ = 0;
};
