#include "ui/settings_commands.h"

#include "console/glyphs.h"
#include "entry/settings_dialogs.h"
#include "entry/typed_answer.h"
#include "ui/screen_view.h"

namespace {

// Clears the message line and writes the label and the current value in black on cyan, the colours in
// which the answer is then typed.
void showCurrentValue(Session& session, const char* label, double value) {
    startMessageLine(session.console);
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

}  // namespace

void setFrequency(Session& session) {
    double& frequency = session.state.settings.frequency;
    runDialog(session, [&] {
        showCurrentValue(session, "F [", frequency);
        double typed = frequency;
        const Verdict verdict = evaluateFrequency(readAnswer(session.console, "Hz]  : "), typed);
        if (verdict == Verdict::done && !frequencyFitsStatusLine(typed)) return Verdict::askAgainWithBell;
        frequency = typed;
        return verdict;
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
