#pragma once

#include <cstdio>
#include <string>

#include "terminal/screen_text.h"

// What a batch run is asked to do.
struct BatchOptions {
    std::string file = "-";    // where the keys come from; "-" is standard input
    bool everyScreen = false;  // write the screen at every wait for a key, not only at the end
};

// Runs the calculator on the keys read from the options' file, from the command prompt on, as if the help
// screen had just been left, and writes the screen to standard output when the keys run out (after a
// confirmed quit: the screen from before the quit cleared it). The glyphs are UTF-8 in a UTF-8 locale and
// ASCII stand-ins otherwise. Returns the exit status: 0 when the keys have run out or the quit has been
// confirmed; 1, with one line on standard error, when the file cannot be read or the screen not written.
int runBatch(const BatchOptions& options);

// How a batch session ended.
struct BatchEnd {
    bool quit = false;  // the quit dialog was confirmed, rather than the keys running out
    int readError = 0;  // the errno of a read that failed, which stopped the session; no screen follows it
};

// The session behind runBatch, on an open input and output: keys read from `input` to its end, screens
// written to `output` in `encoding`. With everyScreen each wait for a key writes a marker line and the
// screen of the wait; the last of them is the final screen, and a confirmed quit adds a marker line.
BatchEnd runBatchSession(int input, std::FILE* output, GlyphEncoding encoding, bool everyScreen);
