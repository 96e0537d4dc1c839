#include "terminal/curses_palette.h"

#include <term.h>

#include "console/screen_grid.h"

namespace {

constexpr int paletteBright = 8;

// Curses colour of each dark palette colour: black, blue, green, cyan, red, magenta, brown, white.
constexpr std::array<short, 8> cursesColourOf = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                 COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

}  // namespace

CursesPalette::CursesPalette() {
    // Fewer than the 8 colours of the dark palette cannot show it: such a terminal is driven as one
    // without colour, and curses' colours are not started at all, which would send white on black.
    if (!has_colors() || tigetnum("colors") < 8 || start_color() == ERR) return;
    colour_ = true;
    sixteenColours_ = COLORS >= 16;
}

CursesPalette::Look CursesPalette::lookOf(std::uint8_t foreground, std::uint8_t background) {
    const bool brightForeground = (foreground & paletteBright) != 0;
    if (!colour_) {
        attr_t attributes = A_NORMAL;
        if (brightForeground) attributes |= A_BOLD;
        if ((background & 15) != black) attributes |= A_REVERSE;
        return {attributes, 0};
    }
    short cursesForeground = cursesColourOf[foreground & 7];
    short cursesBackground = cursesColourOf[background & 7];
    attr_t attributes = A_NORMAL;
    if (sixteenColours_) {
        if (brightForeground) cursesForeground += paletteBright;
        if (background & paletteBright) cursesBackground += paletteBright;
    } else if (brightForeground) {
        attributes |= A_BOLD;
    }
    // Curses paints pair 0 in explicit white on black (the terminal's own default colours only when
    // asked for them, which this program never does), and at the end of every update it puts the
    // terminal back into pair 0 without attributes. Plain white on black in pair 0 therefore costs no
    // colour change: a typed character is echoed as itself. Bold white on black keeps a pair of its
    // own, since a change of attributes sends the colours again, and for pair 0 curses first sends a
    // needless return to the terminal's default colours.
    if (attributes == A_NORMAL && cursesForeground == COLOR_WHITE && cursesBackground == COLOR_BLACK)
        return {attributes, 0};
    return {attributes, pairFor(cursesForeground, cursesBackground)};
}

short CursesPalette::pairFor(short foreground, short background) {
    short& pair = pairs_[foreground][background];
    if (pair == 0 && nextPair_ < COLOR_PAIRS && init_pair(nextPair_, foreground, background) == OK) pair = nextPair_++;
    return pair;  // a terminal out of pairs shows the rest in pair 0, white on black
}
