#pragma once

#include <optional>

#include "core/e_series.h"
#include "core/ladder_network.h"

// How N builds the networks it finds, as --parts, --q-l and --q-c ask: ideal values and lossless
// elements unless they are given.
struct PartsChoice {
    std::optional<ESeries> series;
    ElementQs qs;
    bool anyGiven() const { return series || qs.inductor || qs.capacitor; }
};
