#include "entry/settings_dialogs.h"

#include "entry/typed_input.h"

namespace {

// Highest Z0 the status line can show in its four places is 9999.
constexpr double z0Ceiling = 9999.5;
// 0.01 in single precision (0.009999999776482582), so that a typed 0.01 is accepted.
constexpr double lowestVelocityFactor = 0.01f;

// A scaled frequency: the number times the multiplier of its suffix, rounded once.
double scaledFrequency(std::string_view number, long double multiplier) {
    return static_cast<double>(textToNumber(number) * multiplier);
}

}  // namespace

Verdict evaluateFrequency(std::string_view answer, double& frequency) {
    if (answer.empty()) return Verdict::done;
    const char suffix = upperChar(answer.back());
    const std::string_view number = answer.substr(0, answer.size() - 1);
    if (!isNumericField(number)) return Verdict::askAgainWithBell;
    if (suffix == 'K') frequency = scaledFrequency(number, 1e3L);
    else if (suffix == 'M') frequency = scaledFrequency(number, 1e6L);
    else if (suffix == 'G') frequency = scaledFrequency(number, 1e9L);
    else if (!isDigitOrPoint(suffix)) return Verdict::askAgainWithBell;
    else if (const double value = textToNumber(answer); value > 1) frequency = value;
    return Verdict::done;
}

Verdict evaluateZ0(std::string_view answer, double& z0) {
    if (!isNumericField(answer)) return Verdict::askAgainWithBell;
    const double value = textToNumber(answer);
    if (value == 0) return Verdict::done;
    if (value < 1 || value >= z0Ceiling) return Verdict::askAgainWithBell;
    z0 = value;
    return Verdict::done;
}

Verdict evaluateVelocityFactor(std::string_view answer, double& velocityFactor) {
    if (answer.empty()) return Verdict::done;
    if (!isNumericField(answer)) return Verdict::askAgainWithBell;
    const double value = textToNumber(answer);
    if (value < lowestVelocityFactor || value > 1) return Verdict::askAgain;
    velocityFactor = value;
    return Verdict::done;
}

