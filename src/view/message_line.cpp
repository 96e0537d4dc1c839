/*
 * Blanks row 25 and writes its prompt in the colours in force, so startMessageLine sets black on
 * cyan only after the blanking, which ends in white on black.
 */
#include "view/message_line.h"

#include <string>

#include "console/glyphs.h"

namespace {

constexpr int pressEnterColumn = 72;
const std::string pressEnterPrompt = std::string(" Press ") + glyph::enterArrow + glyph::enterCorner;

}  // namespace

void clearMessageLine(Console& console) {
    console.moveTo(messageRow, 1);
    console.setColor(black, black);
    console.writeText(std::string(screenColumns, ' '));
    // The blanks have moved the cursor along the row.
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
