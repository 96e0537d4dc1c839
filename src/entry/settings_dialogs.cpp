#include "entry/settings_dialogs.h"

#include "console/glyphs.h"
#include "entry/key_tests.h"
#include "entry/numeric_field.h"
#include "entry/typed_answer.h"
#include "ui/fixed_format.h"
#include "ui/screen_view.h"

namespace {

// Highest Z0 the status line can show in its four places is 9999.
constexpr double z0Ceiling = 9999.5;
// 0.01 in single precision (0.009999999776482582), so that a typed 0.01 is accepted.
constexpr double lowestVelocityFactor = 0.01f;

// The status line has room for the frequency's engineering display at its normal width (up to
// 999.999G); a wider one would push the line past column 80.
bool fitsTheStatusLine(double frequency) { return engineeringText(frequency).size() == engineeringText(0).size(); }

// What an answer does to the dialog.
enum class Verdict { done, askAgain, askAgainWithBell };

// Clears the message line and writes the label and the current value in black on cyan, the colours in
// which the answer is then typed.
void showCurrentValue(Session& session, const char* label, double value) {
    clearMessageLine(session.console);
    session.console.setColor(black, cyan);
    session.console.writeText(label);
    printEngineering(session.console, value);
}

// Runs passes until one is done, ringing the bell where the verdict asks for it.
template <typename Pass>
void runDialog(Session& session, Pass pass) {
    for (Verdict verdict = pass(); verdict != Verdict::done; verdict = pass())
        if (verdict == Verdict::askAgainWithBell) session.console.beep();
    drawStatusLine(session);
}

// A scaled frequency: the number times the multiplier of its suffix, rounded once.
double scaledFrequency(std::string_view number, long double multiplier) {
    return static_cast<double>(textToNumber(number) * multiplier);
}

Verdict evaluateFrequency(const std::string& answer, double& frequency) {
    if (answer.empty()) return Verdict::done;
    const std::string suffix = upperChar(answer.substr(answer.size() - 1));
    const std::string_view number = std::string_view(answer).substr(0, answer.size() - 1);
    if (!isNumericField(number)) return Verdict::askAgainWithBell;
    double value = frequency;
    if (suffix == "K") value = scaledFrequency(number, 1e3L);
    else if (suffix == "M") value = scaledFrequency(number, 1e6L);
    else if (suffix == "G") value = scaledFrequency(number, 1e9L);
    else if (!isDigitOrPoint(suffix)) return Verdict::askAgainWithBell;
    else if (const double typed = textToNumber(answer); typed > 1) value = typed;
    if (!fitsTheStatusLine(value)) return Verdict::askAgainWithBell;
    frequency = value;
    return Verdict::done;
}

Verdict evaluateZ0(const std::string& answer, double& z0) {
    if (!isNumericField(answer)) return Verdict::askAgainWithBell;
    const double value = textToNumber(answer);
    if (value == 0) return Verdict::done;
    if (value < 1 || value >= z0Ceiling) return Verdict::askAgainWithBell;
    z0 = value;
    return Verdict::done;
}

Verdict evaluateVelocityFactor(const std::string& answer, double& velocityFactor) {
    if (answer.empty()) return Verdict::done;
    if (!isNumericField(answer)) return Verdict::askAgainWithBell;
    const double value = textToNumber(answer);
    if (value < lowestVelocityFactor || value > 1) return Verdict::askAgain;
    velocityFactor = value;
    return Verdict::done;
}

}  // namespace

void setFrequency(Session& session) {
    double& frequency = session.state.settings.frequency;
    runDialog(session, [&] {
        showCurrentValue(session, "F [", frequency);
        return evaluateFrequency(readAnswer(session.console, "Hz]  : "), frequency);
    });
}

void setZ0(Session& session) {
    double& z0 = session.state.settings.z0;
    runDialog(session, [&] {
        showCurrentValue(session, "Z0 [", z0);
        session.console.writeText(glyph::omega);
        session.console.writeText("]  : ");
        return evaluateZ0(readAnswer(session.console, ""), z0);
    });
}

void setVelocityFactor(Session& session) {
    double& velocityFactor = session.state.settings.velocityFactor;
    runDialog(session, [&] {
        showCurrentValue(session, "Velocity factor [", velocityFactor);
        return evaluateVelocityFactor(readAnswer(session.console, "]  : "), velocityFactor);
    });
}
