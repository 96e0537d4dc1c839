#include "console/tape_history.h"

void TapeHistory::keep(const ScreenRow& row) {
    if (rows_.empty()) return;
    if (size_ < rows_.size()) {
        rows_[(oldest_ + size_++) % rows_.size()] = row;
        return;
    }
    rows_[oldest_] = row;
    oldest_ = (oldest_ + 1) % rows_.size();
}
