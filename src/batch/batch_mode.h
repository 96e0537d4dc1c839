#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "band/band.h"
#include "band/exit_status.h"
#include "band/band_pictures.h"
#include "band/network_run.h"
#include "core/calculator_state.h"
#include "record/outcome_json.h"
#include "record/tape_log.h"
#include "terminal/batch_terminal.h"
#include "text/screen_text.h"

// What a batch run is asked to do.
struct BatchOptions {
    std::string file = "-";    // where the keys come from; "-" is standard input
    bool everyScreen = false;  // write the screen at every wait for a key, not only at the end
    bool json = false;         // write every outcome as a line of JSON instead of the screen
    bool keyScript = false;    // the keys are written as the manual writes them (readKeyScript), not as bytes
    Settings settings;         // what the session starts with: --freq, --z0, --vf
    // A run across a band: the points of --sweep, or the frequencies of the measured loads of --load.
    std::optional<SweepRange> sweep;
    std::optional<std::string> loadFile;
    std::optional<std::string> touchstoneFile;  // --touchstone: X at the end of each point, as a file
    PictureOptions pictures;                    // --plot, --svg, --csv: the charts and files of the band's results
    PartsChoice parts;                          // --parts, --q-l, --q-c: how N (and --match) build networks
    std::optional<LadderNetwork> network;       // --network: in front of the load at every point
    std::optional<MatchRequest> match;          // --match: the network chosen from N's solutions
};

// Runs the calculator on the keys read from the options' file, from the command prompt on, as if the help
// screen had just been left, and writes to standard output as the run goes: the screen when the keys run
// out (after a confirmed quit: the screen from before the quit cleared it), every screen, or the JSON
// lines of the outcomes. Across a band the keys are read once and run for each point from a fresh
// session: each point's screens follow a marker line that names it, each JSON line names its point, the
// exit status is the worst of the points', and the trouble on standard error names the first point that
// had it. A load file that breaks the format is refused with its line before any key runs (status 2). Keys are read and glyphs written in the encoding of the C library's locale
// (LC_CTYPE, set by the caller): UTF-8, or ASCII stand-ins for the glyphs. Returns the exit status: 0
// when the run went well; troubledRunStatus, with one line on standard error that names the first
// trouble; 1, with one line on standard error, when the file cannot be read or the output not written;
// 2 when a key script holds a word that cannot be typed or passes keyScriptLimit, before any key runs.
// Once the keys are there, `start` is called, as the session starts: it gives the tape log that every
// outcome goes to as well, or the exit status that ends the run there (having said why).
// The tape log of a batch run (--tape), none without one, and its file as standard error names it.
struct BatchTape {
    TapeLog* log = nullptr;
    std::string shownPath;
};
using SessionStart = std::function<std::variant<BatchTape, int>()>;
int runBatch(const BatchOptions& options, const SessionStart& start = {});

// What a batch session writes.
enum class BatchOutput { finalScreen, everyScreen, json };

// How a batch session ended.
struct BatchEnd {
    ImpedanceRegister finalX;  // X as the keys left it
    bool quit = false;  // the quit dialog was confirmed, rather than the keys running out
    int readError = 0;  // the errno of a read that failed, which stopped the session; no screen follows it
    // The first error message, or the keys running out inside an entry or a dialog, in words such as
    // "key 3 brought the error message "Can't be done""; none when the run went well.
    std::optional<std::string> trouble;
    // With everyScreen or json: the errno of a write that failed, which stopped the session at the next
    // wait for a key (-1 where the C library kept none).
    int writeError = 0;
};

// The session behind runBatch on the keys of `terminal`, writing to `output` in `encoding`, each piece
// flushed as soon as it is complete. With everyScreen each wait for a key writes a marker line and the
// screen of the wait, before the key is read; the last of them is the final screen, and a line follows
// it that says whether the keys ran out or the quit was confirmed. What was written before a failed
// read or write stays written, and nothing follows it.
// Every outcome goes to the tape log of `tape` too, where there is one. The session starts with the
// calculator as `start` holds it; its JSON lines name `point` where it is one of a band.
BatchEnd runBatchSession(BatchTerminal& terminal, std::FILE* output, GlyphEncoding encoding, BatchOutput kind,
                         const BatchTape& tape = {}, const CalculatorState& start = {},
                         std::optional<OutcomeJson::Point> point = std::nullopt);
