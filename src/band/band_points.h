#pragma once

#include <cstddef>
#include <optional>
#include <vector>

#include "band/band.h"

// The points of a run across a band, one at a time, in order: a sweep's are worked out as they come, so
// that the memory of a run does not grow with them; a load file's are held as read.
class BandPoints {
public:
    static BandPoints ofSweep(const SweepRange& sweep) { return BandPoints(sweep, {}); }
    static BandPoints ofLoads(std::vector<BandPoint> loads) { return BandPoints(std::nullopt, std::move(loads)); }

    std::size_t size() const { return sweep_ ? sweep_->points : loads_.size(); }
    // Point `index`, from 0.
    BandPoint operator[](std::size_t index) const {
        return sweep_ ? BandPoint{sweepFrequency(*sweep_, index), std::nullopt} : loads_[index];
    }
    // The measured loads of a load file; none for a sweep.
    const std::vector<BandPoint>& loads() const { return loads_; }

private:
    BandPoints(std::optional<SweepRange> sweep, std::vector<BandPoint> loads)
        : sweep_(sweep), loads_(std::move(loads)) {}

    std::optional<SweepRange> sweep_;
    std::vector<BandPoint> loads_;
};
