#pragma once

// The frequencies the status line shows in its form: 0, or from 1 Hz to the most the F dialog takes.
inline constexpr double highestFrequency = 999.999e9;
inline constexpr double lowestFrequencyAbove0 = 1;
inline bool isShownFrequency(double frequency) {
    return frequency == 0 || (frequency >= lowestFrequencyAbove0 && frequency <= highestFrequency);
}
