#pragma once

#include <curses.h>

#include <array>
#include <cstdint>

// How the PC text palette looks on the terminal at hand. The palette numbers (0 black, 1 blue, 2 green,
// 3 cyan, 4 red, 5 magenta, 6 brown, 7 white, 8 to 15 their bright forms) order red and blue the other
// way round from curses. A terminal of 16 colours or more shows a bright foreground as itself; one of 8
// shows it as its dark form in bold. A terminal without colour, or with fewer than 8, shows bright
// foregrounds in bold and every background other than black in reverse video.
class CursesPalette {
public:
    // Reads the terminal's colour abilities; needs the curses screen set up.
    CursesPalette();

    // The colour pair and video attributes for a cell with these palette colours.
    struct Look {
        attr_t attributes;
        short pair;
    };
    Look lookOf(std::uint8_t foreground, std::uint8_t background);

private:
    short pairFor(short foreground, short background);

    bool colour_ = false;
    bool sixteenColours_ = false;
    // Curses colour pair of each foreground and background curses colour, made on first use (0: not yet).
    std::array<std::array<short, 16>, 16> pairs_{};
    short nextPair_ = 1;
};
