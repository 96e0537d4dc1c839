/*
 * Packs screen rows into short byte strings held in a ring, and rebuilds a row when it is asked
 * for. keep() appends through encode() until the capacity is reached, then overwrites the slot at
 * oldest_; row() counts from that slot and unpacks with decode(). The two helpers share one byte
 * layout, so a change to either needs the matching change in the other.
 */
#include "console/tape_history.h"

#include <algorithm>

namespace {

// A row of one colour pair with "AB" in columns 3 and 4 takes 7 bytes: 1 run, length 80,
// foreground, background, first index 2, and the two codes.
void encode(const ScreenRow& row, std::string& encoded) {
    // At most a run a column, then the column of the first character and a code a column.
    char bytes[1 + 3 * screenColumns + 1 + screenColumns];
    std::size_t length = 1;
    std::size_t runs = 0;
    for (std::size_t column = 0; column < row.size();) {
        const Cell& start = row[column];
        std::size_t end = column + 1;
        while (end < row.size() && row[end].foreground == start.foreground && row[end].background == start.background)
            ++end;
        bytes[length++] = static_cast<char>(end - column);
        bytes[length++] = static_cast<char>(start.foreground);
        bytes[length++] = static_cast<char>(start.background);
        ++runs;
        column = end;
    }
    bytes[0] = static_cast<char>(runs);
    // In a row of blanks both ends stop at 80, so no code follows and decode() writes none.
    std::size_t first = 0;
    while (first < row.size() && row[first].code == ' ') ++first;
    std::size_t last = row.size();
    while (last > first && row[last - 1].code == ' ') --last;
    bytes[length++] = static_cast<char>(first);
    for (std::size_t column = first; column < last; ++column) bytes[length++] = static_cast<char>(row[column].code);
    encoded.assign(bytes, length);
}

ScreenRow decode(const std::string& encoded) {
    ScreenRow row{};
    const auto byte = [&encoded](std::size_t at) { return static_cast<std::uint8_t>(encoded[at]); };
    const std::size_t runs = byte(0);
    std::size_t column = 0;
    for (std::size_t run = 0; run < runs; ++run) {
        const std::size_t length = byte(1 + 3 * run);
        for (std::size_t n = 0; n < length; ++n)
            row[column++] = Cell{' ', byte(2 + 3 * run), byte(3 + 3 * run)};
    }
    const std::size_t codes = 1 + 3 * runs;
    std::size_t at = byte(codes);
    // Cells outside the stored span keep the blank that the run loop gave them.
    for (std::size_t n = codes + 1; n < encoded.size(); ++n) row[at++].code = byte(n);
    return row;
}

}  // namespace

void TapeHistory::keep(const ScreenRow& row) {
    if (capacity_ == 0) return;
    if (rows_.size() < capacity_) {
        // Grown by doubling, but never past the capacity.
        if (rows_.size() == rows_.capacity()) rows_.reserve(std::min(capacity_, std::max<std::size_t>(64, 2 * rows_.size())));
        encode(row, rows_.emplace_back());
        return;
    }
    encode(row, rows_[oldest_]);  // reuses the oldest row's room
    oldest_ = (oldest_ + 1) % capacity_;
}

// With capacity 3 and four rows kept, oldest_ is 1, so index 2 wraps to slot 0. Needs at least one
// kept row, as the row count is the divisor.
ScreenRow TapeHistory::row(std::size_t index) const { return decode(rows_[(oldest_ + index) % rows_.size()]); }

std::size_t TapeHistory::heldBytes(std::size_t (*allocated)(std::size_t requested)) const {
    std::size_t bytes = rows_.capacity() > 0 ? allocated(rows_.capacity() * sizeof(std::string)) : 0;
    const std::size_t inPlace = std::string().capacity();  // a short text needs no heap of its own
    for (const std::string& row : rows_)
        if (row.capacity() > inPlace) bytes += allocated(row.capacity() + 1);
    return bytes;
}
