#include "view/help_screen.h"

#include "view/message_line.h"

namespace {

constexpr char title[] = " QUELMAR COMMAND MENU ";
constexpr char creditText[] = " QUELMAR version " QUELMAR_VERSION " ";
constexpr std::size_t keyCentre = 7;
constexpr std::size_t keyColumnWidth = 12;

}  // namespace

std::string helpLineText(const HelpLine& line) {
    if (line.keys.empty()) return std::string(line.text);
    // Centres the keys on column 7: one character gets 6 blanks, three get 6 - 1 = 5 and fill
    // columns 6 to 8. Empty keys must have returned above, as size() - 1 would wrap. Eleven
    // characters are the most that the 12 columns hold uncut.
    std::string text(keyCentre - 1 - (line.keys.size() - 1) / 2, ' ');
    text += line.keys;
    text.resize(keyColumnWidth, ' ');
    return text += line.text;
}

void drawHelpScreen(Console& console) {
    console.clearScreen();
    console.setColor(black, cyan);
    console.moveTo(2, 30);
    console.writeText(title);
    console.newLine();
    console.setColor(white, black);
    for (std::size_t i = 0; i + 1 < helpLines.size(); ++i) {
        console.writeText(helpLineText(helpLines[i]));
        console.newLine();
    }
    // The last line ends without a line end so that the screen does not scroll.
    console.writeText(helpLineText(helpLines.back()));
    for (const HelpAside& aside : helpAsides) {
        console.moveTo(aside.row, helpAsideColumn);
        console.writeText(std::string(1, aside.key) + "   " + std::string(aside.text));
    }
    console.moveTo(25, 1);
    console.setColor(black, cyan);
    console.writeText(creditText);
    writePressEnterPrompt(console);  // leaving the help screen clears row 25 in colours of its own
}

void leaveHelpScreen(Console& console) { clearMessageLine(console); }

SavedTape openHelpOverTape(Console& console) {
    clearMessageLine(console);
    SavedTape tape{};
    for (int row = 1; row <= scrollingRows; ++row)
        for (int column = 1; column <= screenColumns; ++column)
            tape[row - 1][column - 1] = static_cast<char>(console.charAt(row, column));
    drawHelpScreen(console);
    return tape;
}

void closeHelpOverTape(Console& console, const SavedTape& tape) {
    leaveHelpScreen(console);
    // A whole row at a time: writing column 80 leaves the cursor there, so not even row 24 scrolls.
    for (int row = 1; row <= scrollingRows; ++row) {
        console.moveTo(row, 1);
        console.writeText(std::string_view(tape[row - 1].data(), screenColumns));
    }
}
