#include "ui/screen_view.h"

#include <cmath>
#include <string>

#include "console/glyphs.h"

namespace {

constexpr int messageRow = 25;
constexpr int pressEnterColumn = 72;
constexpr int tapeLabelColumn = 20;
constexpr int tapeRegisterColumn = 39;
const std::string pressEnterPrompt = std::string(" Press ") + glyph::enterArrow + glyph::enterCorner;

// One piece of the status line in its colours.
void writeStatusPiece(Console& console, std::string_view text, int foreground, int background) {
    console.setColor(foreground, background);
    console.writeText(text);
}

// Blanks from the cursor to column 80, so that nothing typed on the row stays beside what the tape block
// wrote there: the prompt row holds the echo of the entry or command up to column 80.
void blankRestOfRow(Console& console) { console.tabTo(screenColumns + 1); }

}  // namespace

void writePressEnterPrompt(Console& console) {
    console.moveTo(messageRow, pressEnterColumn);
    console.writeText(pressEnterPrompt);
}

void printEngineering(Console& console, double value) { console.writeText(engineeringText(value)); }

void writeTemplate(Console& console, std::string_view pattern, std::initializer_list<TemplateItem> items) {
    console.writeText(formatTemplate(pattern, items));
}

void printRegisterLine(Session& session) {
    Console& console = session.console;
    const ImpedanceRegister& work = session.state.work;
    printEngineering(console, work.resistance);
    console.setColor(brightWhite);
    const char* formSign = isSeries(work) ? " +" : isParallel(work) ? " &" : " *";
    console.writeText(formSign);
    console.setColor(white);
    console.writeText(work.reactance < 0 ? " -j" : "  j");
    printEngineering(console, std::fabs(work.reactance));
}

void drawTapeBlock(Session& session) {
    Console& console = session.console;
    CalculatorState& state = session.state;
    console.moveTo(state.promptRow, tapeLabelColumn);
    console.setColor(brightWhite);
    console.writeText(state.operationLabel);
    // A label that reaches the register column has its row to itself.
    if (console.cursorColumn() > tapeRegisterColumn) blankRestOfRow(console);
    console.tabTo(tapeRegisterColumn);
    console.writeText("Y  ");
    console.setColor(white);
    clampTinyValues(state.y);
    state.work = state.y;
    printRegisterLine(session);
    blankRestOfRow(console);
    console.newLine();

    console.setColor(brightWhite);
    console.tabTo(tapeRegisterColumn);
    console.writeText("X  ");
    console.setColor(white);
    clampTinyValues(state.x);
    state.work = state.x;
    printRegisterLine(session);
    blankRestOfRow(console);
    for (int i = 0; i < 3; ++i) console.newLine();
}

void drawStatusLine(Session& session) {
    Console& console = session.console;
    const Settings& settings = session.state.settings;
    console.moveTo(messageRow, 1);
    console.setColor(black, cyan);
    console.writeText("F=");
    printEngineering(console, settings.frequency);
    console.writeText("Hz");
    writeStatusPiece(console, " ", black, black);
    console.setColor(black, cyan);
    writeTemplate(console, std::string("Z=####") + glyph::omega, {settings.z0});
    writeStatusPiece(console, " ", black, black);
    console.setColor(black, cyan);
    writeTemplate(console, "V=#.###", {settings.velocityFactor});
    writeStatusPiece(console, "  ", black, black);
    writeStatusPiece(console, "+ & E J L P Q S T V W X", black, cyan);
    writeStatusPiece(console, "  ", black, black);
    writeStatusPiece(console, "* /", black, cyan);
    writeStatusPiece(console, "  ", black, black);
    writeStatusPiece(console, "Mn Rn ?n", black, cyan);
    writeStatusPiece(console, "  ", black, black);
    writeStatusPiece(console, "H", black, cyan);
    writeStatusPiece(console, "elp", white, black);
    writeStatusPiece(console, "  ", black, black);
    writeStatusPiece(console, "Esc", black, cyan);
    console.setColor(white, black);
}

bool frequencyFitsStatusLine(double frequency) {
    return engineeringText(frequency).size() == engineeringText(0).size();
}

void clearMessageLine(Console& console) {
    console.moveTo(messageRow, 1);
    console.setColor(black, black);
    console.writeText(std::string(screenColumns, ' '));
    console.moveTo(messageRow, 1);
    console.setColor(white, black);
}

void waitForEnter(Session& session) {
    writePressEnterPrompt(session.console);
    session.state.answerKey = session.console.readKey();
    drawStatusLine(session);
    session.state.redisplay = false;
}

void startMessageLine(Console& console) {
    clearMessageLine(console);
    console.setColor(black, cyan);
}

void showNotice(Session& session, std::string_view text) {
    Console& console = session.console;
    startMessageLine(console);
    console.writeText(" ");
    console.writeText(text);
    console.writeText(" ");
    waitForEnter(session);
}

void showError(Session& session, std::string_view text) {
    Console& console = session.console;
    CalculatorState& state = session.state;
    state.messageText = text;
    console.setColor(black, black);
    console.moveTo(scrollingRows, 1);
    console.writeText(std::string(screenColumns - 1, ' '));
    clearMessageLine(console);
    console.setColor(white, red);
    console.beep();
    console.writeText(" " + state.messageText + " ");
    waitForEnter(session);
}
