#include "ui/line_command.h"

#include <string>

#include "core/transmission_line.h"
#include "entry/numeric_field.h"
#include "entry/typed_answer.h"
#include "ui/cant_be_done.h"
#include "ui/screen_view.h"

namespace {

// Asks on the message line until the typed length holds digits and points only.
double askLength(Session& session) {
    Console& console = session.console;
    for (;;) {
        clearMessageLine(console);
        console.setColor(black, cyan);
        console.writeText("Add transmission line to X.  Length, mm(>1) or wavelengths(<1)");
        const std::string answer = readAnswer(console, "  : ");
        if (isNumericField(answer)) return textToNumber(answer);
        console.beep();
    }
}

}  // namespace

void addTransmissionLine(Session& session) {
    CalculatorState& state = session.state;
    const double wavelengths = lengthInWavelengths(askLength(session), state.settings);
    if (isWholeHalfWavelength(wavelengths)) {
        state.redisplay = false;
        drawStatusLine(session);
        return;
    }
    const auto input = lineInputImpedance(state.x, wavelengths, state.settings, state.pi);
    if (!input) {
        showCantBeDone(session);
        return;
    }
    state.x = *input;
    drawStatusLine(session);
}
