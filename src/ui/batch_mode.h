#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "terminal/screen_text.h"
#include "ui/session.h"

// What a batch run is asked to do.
struct BatchOptions {
    std::string file = "-";    // where the keys come from; "-" is standard input
    bool everyScreen = false;  // write the screen at every wait for a key, not only at the end
};

// Runs the calculator on the keys read from the options' file, from the command prompt on, as if the help
// screen had just been left, and writes the screen to standard output when the keys run out (after a
// confirmed quit: the screen from before the quit cleared it). Keys are read and glyphs written in the
// encoding of the C library's locale (LC_CTYPE, set by the caller): UTF-8, or ASCII stand-ins for the glyphs. Returns the exit status: 0 when the keys have run out or the quit has been
// confirmed; 1, with one line on standard error, when the file cannot be read or the screen not written.
// Every outcome goes to the observers too.
int runBatch(const BatchOptions& options, std::vector<OutcomeObserver> observers = {});

// How a batch session ended.
struct BatchEnd {
    bool quit = false;  // the quit dialog was confirmed, rather than the keys running out
    int readError = 0;  // the errno of a read that failed, which stopped the session; no screen follows it
    // With everyScreen: the errno of a write of the screens that failed, which stopped the session at that
    // wait (-1 where the C library kept none).
    int writeError = 0;
};

// The session behind runBatch, on an open input and output: keys read from `input` to its end, screens
// written to `output` in `encoding`. With everyScreen each wait for a key writes a marker line and the
// screen of the wait; the last of them is the final screen, and a confirmed quit adds a marker line. The
// screens written before a failed read stay written.
BatchEnd runBatchSession(int input, std::FILE* output, GlyphEncoding encoding, bool everyScreen,
                         std::vector<OutcomeObserver> observers = {});
