#pragma once

#include <cstddef>
#include <vector>

#include "console/screen_grid.h"

// The rows that have scrolled off the top of the tape, glyphs and colours as they were shown, the newest
// `capacity` of them. The ring takes all its memory when it is made, so that a session of any length
// holds the same amount.
class TapeHistory {
public:
    explicit TapeHistory(std::size_t capacity) : rows_(capacity) {}

    // Keeps the row; once the ring is full, the oldest kept row gives way.
    void keep(const ScreenRow& row);
    std::size_t size() const { return size_; }
    std::size_t capacity() const { return rows_.size(); }
    // The kept rows from the oldest, 0, to the newest, size() - 1.
    const ScreenRow& row(std::size_t index) const { return rows_[(oldest_ + index) % rows_.size()]; }

private:
    std::vector<ScreenRow> rows_;
    std::size_t oldest_ = 0;
    std::size_t size_ = 0;
};
