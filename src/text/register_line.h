#pragma once

#include <string>

#include "core/impedance_register.h"

// A register as the tape and the memory view show it: 23 characters unless a number overflows.
struct RegisterLine {
    std::string resistance;  // the engineering display of the resistance
    std::string formSign;    // a blank and "+" for series form, "&" for parallel form, "*" for none: bright
                             // white on the screen
    std::string jPart;       // " -j" for a negative reactance, else "  j"
    std::string reactance;   // the engineering display of the reactance's magnitude
    std::string text() const { return resistance + formSign + jPart + reactance; }
};

RegisterLine registerLine(const ImpedanceRegister& r);
