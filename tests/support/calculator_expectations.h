#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "core/impedance_register.h"

// Row 25 while the program waits for a command with the start-up settings (1 Hz, 50 ohms, 1).
inline const std::string startUpStatusLine =
    "F=   1.000 Hz Z=  50\xEA V=1.000  + & E J L P Q S T V W X  * /  Mn Rn ?n  Help  Esc";

// Row 23, trailing blanks trimmed, once the key loop has blanked the prompt area and shown the glyph again.
inline const std::string blankPromptRow = std::string(19, ' ') + "\x10";

// Two registers are equal when all three fields are; 0 equals -0 and a NaN equals nothing.
inline bool operator==(const ImpedanceRegister& a, const ImpedanceRegister& b) {
    return a.resistance == b.resistance && a.reactance == b.reactance && a.form == b.form;
}

// Every digit a double holds, so that a difference in the last place shows in a failure.
inline void PrintTo(const ImpedanceRegister& r, std::ostream* out) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.17g, %.17g, form %d)", r.resistance, r.reactance, static_cast<int>(r.form));
    *out << text;
}

inline void expectRegister(const ImpedanceRegister& actual, const ImpedanceRegister& expected,
                           std::string_view context = {}) {
    EXPECT_EQ(actual, expected) << context;
}

// A result that must exist and hold the expected register.
inline void expectRegister(const std::optional<ImpedanceRegister>& actual, const ImpedanceRegister& expected,
                           std::string_view context = {}) {
    ASSERT_TRUE(actual.has_value()) << context;
    expectRegister(*actual, expected, context);
}
