/*
 * Runs the settings dialogs: a question shows the current value, and the matching setter has the
 * answer evaluated into a local copy. settle() then turns the verdict into another question, a
 * quiet end or a stored change, and is the one place that writes the setting.
 */
#include "commands/settings_commands.h"

#include "console/glyphs.h"
#include "entry/frequency_answer.h"
#include "entry/settings_dialogs.h"
#include "outcome/shown_text.h"
#include "text/fixed_format.h"

namespace {

// The question that shows the label and the current value.
Question settingQuestion(const char* label, double value, std::string prompt) {
    return {label + engineeringText(value), std::move(prompt)};
}

// What the verdict on an answer makes of the dialog: the new value where it changed, else nothing.
Reply settle(Verdict verdict, SettingChange::Setting setting, double& value, double typed) {
    if (verdict == Verdict::askAgain) return AskAgain{false};
    if (verdict == Verdict::askAgainWithBell) return AskAgain{true};
    // An exact comparison: retyping the present value ends the dialog with no message.
    if (typed == value) return nothingToShow();
    // value refers to the field inside state.settings, so this assignment is what puts the setting
    // into effect.
    value = typed;
    return showing(SettingChange{setting, value});
}

}  // namespace

Question frequencyQuestion(const Settings& settings) {
    return settingQuestion("F [", settings.frequency, "Hz]  : ");
}

Reply setFrequency(CalculatorState& state, const std::string& answer) {
    // Starts as the current setting, so an evaluation that is done without altering it counts as
    // no change in settle().
    double typed = state.settings.frequency;
    Verdict verdict = evaluateFrequency(answer, typed);
    // The verdict is overruled before settle() runs, so a frequency too wide for the status line
    // is never stored.
    if (verdict == Verdict::done && !frequencyFitsStatusLine(typed)) verdict = Verdict::askAgainWithBell;
    return settle(verdict, SettingChange::Setting::frequency, state.settings.frequency, typed);
}

Question z0Question(const Settings& settings) {
    // The prompt stays empty here; the ohm sign and the closing bracket are appended to the
    // heading instead.
    Question question = settingQuestion("Z0 [", settings.z0, "");
    question.heading += glyph::omega;
    question.heading += "]  : ";
    return question;
}

Reply setZ0(CalculatorState& state, const std::string& answer) {
    double typed = state.settings.z0;
    const Verdict verdict = evaluateZ0(answer, typed);
    return settle(verdict, SettingChange::Setting::z0, state.settings.z0, typed);
}

Question velocityFactorQuestion(const Settings& settings) {
    return settingQuestion("Velocity factor [", settings.velocityFactor, "]  : ");
}

Reply setVelocityFactor(CalculatorState& state, const std::string& answer) {
    double typed = state.settings.velocityFactor;
    const Verdict verdict = evaluateVelocityFactor(answer, typed);
    return settle(verdict, SettingChange::Setting::velocityFactor, state.settings.velocityFactor, typed);
}
