#include "ui/settings_commands.h"

#include "console/glyphs.h"
#include "entry/settings_dialogs.h"
#include "ui/questions.h"
#include "ui/screen_view.h"

namespace {

// Clears the message line and writes the label and the current value in black on cyan, the colours in
// which the answer is then typed.
void showCurrentValue(Session& session, const char* label, double value) {
    startMessageLine(session.console);
    session.console.writeText(label);
    printEngineering(session.console, value);
}

// Runs passes of the dialog on the setting until one is done, ringing the bell where the verdict asks
// for it; then the status line again, and the new value if there is one.
template <typename Pass>
CommandResult runDialog(Session& session, SettingChange::Setting setting, double Settings::*field, Pass pass) {
    double& value = session.state.settings.*field;
    const double old = value;
    for (Verdict verdict = pass(value); verdict != Verdict::done; verdict = pass(value))
        if (verdict == Verdict::askAgainWithBell) session.console.beep();
    drawStatusLine(session.console, session.state.settings);
    if (value == old) return nothingToShow();
    return showing(SettingChange{setting, value});
}

}  // namespace

CommandResult setFrequency(Session& session) {
    return runDialog(session, SettingChange::Setting::frequency, &Settings::frequency, [&](double& frequency) {
        showCurrentValue(session, "F [", frequency);
        double typed = frequency;
        const Verdict verdict = evaluateFrequency(readAnswer(session, "Hz]  : "), typed);
        if (verdict == Verdict::done && !frequencyFitsStatusLine(typed)) return Verdict::askAgainWithBell;
        frequency = typed;
        return verdict;
    });
}

CommandResult setZ0(Session& session) {
    return runDialog(session, SettingChange::Setting::z0, &Settings::z0, [&](double& z0) {
        showCurrentValue(session, "Z0 [", z0);
        session.console.writeText(glyph::omega);
        session.console.writeText("]  : ");
        return evaluateZ0(readAnswer(session, ""), z0);
    });
}

CommandResult setVelocityFactor(Session& session) {
    return runDialog(session, SettingChange::Setting::velocityFactor, &Settings::velocityFactor,
                     [&](double& velocityFactor) {
                         showCurrentValue(session, "Velocity factor [", velocityFactor);
                         return evaluateVelocityFactor(readAnswer(session, "]  : "), velocityFactor);
                     });
}
