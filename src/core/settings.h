#pragma once

// The three settings that the conversions read; each starts at a fixed default on every run.
struct Settings {
    double frequency = 1;       // Hz
    double z0 = 50;             // ohms, characteristic impedance of the line and reference for VSWR
    double velocityFactor = 1;  // ratio of the speed on the line to the speed of light
};
