#include "ui/screen_view.h"

#include <string>

#include "console/glyphs.h"
#include "ui/fixed_format.h"

namespace {

constexpr int messageRow = 25;
constexpr int pressEnterColumn = 72;
constexpr int tapeLabelColumn = 20;
constexpr int tapeRegisterColumn = 39;
const std::string pressEnterPrompt = std::string(" Press ") + glyph::enterArrow + glyph::enterCorner;

// One piece of the status line in its colours.
struct StatusPiece {
    std::string_view text;
    PaletteColor foreground;
    PaletteColor background;
};

// The key legend right of the settings, from column 30 to 80.
constexpr StatusPiece keyLegend[] = {
    {"  ", black, black}, {"+ & E J L P Q S T V W X", black, cyan}, {"  ", black, black}, {"* /", black, cyan},
    {"  ", black, black}, {"Mn Rn ?n", black, cyan},                {"  ", black, black}, {"H", black, cyan},
    {"elp", white, black}, {"  ", black, black},                    {"Esc", black, cyan},
};

void writeStatusPiece(Console& console, const StatusPiece& piece) {
    console.setColor(piece.foreground, piece.background);
    console.writeText(piece.text);
}

// Blanks from the cursor to column 80, so that nothing typed on the row stays beside what the tape block
// wrote there: the prompt row holds the echo of the entry or command up to column 80.
void blankRestOfRow(Console& console) { console.tabTo(screenColumns + 1); }

// One row of a tape block, from the cursor: blanks up to column 38, the register's name and its line, and
// blanks to the end of the row.
void drawTapeRow(Console& console, const char* name, const ImpedanceRegister& r) {
    console.tabTo(tapeRegisterColumn);
    console.writeText(name);
    console.setColor(white);
    printRegisterLine(console, registerLine(r));
    blankRestOfRow(console);
}

}  // namespace

void printEngineering(Console& console, double value) { console.writeText(engineeringText(value)); }

void printRegisterLine(Console& console, const RegisterLine& line) {
    console.writeText(line.resistance);
    console.setColor(brightWhite);
    console.writeText(line.formSign);
    console.setColor(white);
    console.writeText(line.jPart);
    console.writeText(line.reactance);
}

void drawTapeBlock(Console& console, const TapeBlock& block) {
    console.moveTo(promptRow, tapeLabelColumn);
    console.setColor(brightWhite);
    console.writeText(block.label);
    // A label that reaches the register column has its row to itself.
    if (console.cursorColumn() > tapeRegisterColumn) blankRestOfRow(console);
    drawTapeRow(console, "Y  ", block.y);
    console.newLine();
    console.setColor(brightWhite);
    drawTapeRow(console, "X  ", block.x);
    for (int i = 0; i < 3; ++i) console.newLine();
}

void drawStatusLine(Console& console, const Settings& settings) {
    console.moveTo(messageRow, 1);
    console.setColor(black, cyan);
    console.writeText("F=");
    printEngineering(console, settings.frequency);
    console.writeText("Hz");
    writeStatusPiece(console, {" ", black, black});
    console.setColor(black, cyan);
    console.writeText(formatTemplate(std::string("Z=####") + glyph::omega, {settings.z0}));
    writeStatusPiece(console, {" ", black, black});
    console.setColor(black, cyan);
    console.writeText(formatTemplate("V=#.###", {settings.velocityFactor}));
    for (const StatusPiece& piece : keyLegend) writeStatusPiece(console, piece);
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

void writePressEnterPrompt(Console& console) {
    console.moveTo(messageRow, pressEnterColumn);
    console.writeText(pressEnterPrompt);
}

void startMessageLine(Console& console) {
    clearMessageLine(console);
    console.setColor(black, cyan);
}

Key waitForEnter(Console& console, const Settings& settings) {
    writePressEnterPrompt(console);
    const Key key = console.readKey();
    drawStatusLine(console, settings);
    return key;
}

void showLine(Console& console, const Settings& settings, std::string_view text) {
    startMessageLine(console);
    console.writeText(text);
    waitForEnter(console, settings);
}

void showNotice(Console& console, const Settings& settings, std::string_view text) {
    showLine(console, settings, shownText(Message{Message::Kind::notice, std::string(text)}));
}

void showVswrLine(Console& console, const Settings& settings, const VswrReadout::Line& line) {
    if (line.reading) {
        showLine(console, settings, shownText(line));
        return;
    }
    showError(console, settings, cantBeDone);
    waitForEnter(console, settings);
}

Key showError(Console& console, const Settings& settings, std::string_view text) {
    console.setColor(black, black);
    console.moveTo(scrollingRows, 1);
    console.writeText(std::string(screenColumns - 1, ' '));
    clearMessageLine(console);
    console.setColor(white, red);
    console.beep();
    console.writeText(shownText(Message{Message::Kind::error, std::string(text)}));
    return waitForEnter(console, settings);
}
