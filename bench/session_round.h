#pragma once

#include <string_view>

// One round of a working session, back at the prompt at its end: the three settings, entries with prefix
// and unit letters in both forms, every command with its dialog answered or its result acknowledged, the
// help screen, Enter, a quit dialog declined and an invalid key. Entries and register commands, which
// draw a tape block each, make up most of it, as they do in use. Each round sets the same settings, so
// every round does the same work.
constexpr std::string_view sessionRound =
    "F100M\r" "Z50\r" "V.66\r"
    "50+j25\r" "75&-100\r" "+" "1k+10nH\r" "75+100pF\r" "&" "S" "P" "J" "E"
    "2.2k&j-470\r" "4.7u+1.5mH\r" "*2\r" "/4\r" "T100\r" "T.125\r" "M1"
    "12.5+j-3.3k\r" "330+j0\r" "&" "P" "j" "R1" "+" "s" "/1.5\r"
    "100&-j50\r" "68+22nF\r" "+" "1.2k&1uH\r" "&" "T25\r" "*10\r" "J"
    "?1\r" "Q\r" "W\r" "X\r" "L\r"
    "H " "\r" "\x1bn" "k\r";
