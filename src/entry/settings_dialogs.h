#pragma once

#include <string_view>

// The rules of the F, Z and V dialogs: what one typed answer does to its setting. The dialogs themselves,
// which draw the question on the message line and ask again, are commands of the screen.

// What an answer does to the dialog. Only a rule that takes the answer says done: a verdict left empty
// asks again.
enum class Verdict { askAgain, askAgainWithBell, done };

// Frequency in hertz; a trailing K, M or G (either case) scales the number by 1E3, 1E6 or 1E9. A plain
// number of 1 or less, and the empty answer, keep the old value.
Verdict evaluateFrequency(std::string_view answer, double& frequency);

// Characteristic impedance Z0 in ohms, from 1 up to below 9999.5; an answer worth 0 keeps the old value.
Verdict evaluateZ0(std::string_view answer, double& z0);

// Velocity factor of the transmission line, from 0.01 to 1; the empty answer keeps the old value.
Verdict evaluateVelocityFactor(std::string_view answer, double& velocityFactor);
