/*
 * Asks for a line length and replaces X with the impedance seen through that line.
 */
#include "ui/line_command.h"

#include <string_view>

#include "core/transmission_line.h"
#include "ui/number_question.h"
#include "ui/screen_view.h"

namespace {

constexpr std::string_view lengthQuestion = "Add transmission line to X.  Length, mm(>1) or wavelengths(<1)";

}  // namespace

void addTransmissionLine(Session& session) {
    CalculatorState& state = session.state;
    const double length = askNumber(session.console, lengthQuestion, "  : ");
    const double wavelengths = lengthInWavelengths(length, state.settings);
    // A lossless line repeats its load every half wavelength, so X stays as it is and redisplay is
    // cleared.
    if (isWholeHalfWavelength(wavelengths)) {
        state.redisplay = false;
        drawStatusLine(session);
        return;
    }
    const auto input = lineInputImpedance(state.x, wavelengths, state.settings, state.pi);
    // X is assigned only after this test, so a refusal leaves it unchanged.
    if (!input) {
        showError(session, cantBeDone);
        return;
    }
    state.x = *input;
    drawStatusLine(session);
}
