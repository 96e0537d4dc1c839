#include "batch/batch_mode.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "band/band_files.h"
#include "band/band_points.h"
#include "view/band_summary_text.h"
#include "batch/key_script.h"
#include "console/console.h"
#include "core/derived_quantities.h"
#include "core/form_conversion.h"
#include "entry/ladder_text.h"
#include "files/whole_file.h"
#include "record/outcome_json.h"
#include "record/session_records.h"
#include "session/key_loop.h"
#include "text/shown_name.h"

namespace {

constexpr std::size_t jsonBufferBytes = 64 * 1024;

// Writes the text: 0, or the errno of the write that failed (-1 where the C library kept none).
int writeOut(std::string_view text, std::FILE* output) {
    errno = 0;
    if (std::fwrite(text.data(), 1, text.size(), output) == text.size() && !std::ferror(output)) return 0;
    return errno != 0 ? errno : -1;
}

int writeScreen(const ScreenGrid& grid, GlyphEncoding encoding, std::string& text, std::FILE* output) {
    text.clear();
    appendScreenText(grid, encoding, text);
    return writeOut(text, output);
}

// The line above each screen of an every-screen run: which key the screen waits for, and where the
// cursor stands, which tells a dialog's question from the command prompt.
void writeMarker(const BatchTerminal& terminal, std::FILE* output) {
    std::fprintf(output, "--- waiting for key %zu, cursor at row %d column %d ---\n", terminal.keysRead() + 1,
                 terminal.shownCursorRow(), terminal.shownCursorColumn());
}

// The first trouble of a run, if `outcome` is one: an error message on the screen, or the keys running
// out where the user still had something to type.
std::optional<std::string> troubleIn(const Outcome& outcome, std::size_t key, GlyphEncoding encoding) {
    const auto errorMessage = [&](std::string_view text) {
        return "key " + std::to_string(key) + " brought the error message \"" + messageWords(text, encoding) + "\"";
    };
    if (const auto* message = std::get_if<Message>(&outcome)) {
        if (message->kind == Message::Kind::error) return errorMessage(message->text);
    } else if (const auto* readout = std::get_if<VswrReadout>(&outcome)) {
        for (const VswrReadout::Line& line : readout->lines)
            if (!line.reading) return errorMessage(cantBeDone);
    } else if (const auto* end = std::get_if<SessionEnd>(&outcome)) {
        const std::string ranOut = "the keys ran out after key " + std::to_string(key) + ", inside ";
        if (end->quitConfirmed) return std::nullopt;
        if (end->waiting == Waiting::restOfEntry) return ranOut + "an entry";
        if (end->waiting == Waiting::dialogAnswer) return ranOut + "the dialog of " + std::string(1, end->command);
    }
    return std::nullopt;
}

std::string inputName(const std::string& file) { return file == "-" ? "standard input" : shownName(file); }

void reportUnreadable(const std::string& file, int error) {
    std::fprintf(stderr, "quelmar: cannot read %s: %s\n", inputName(file).c_str(), std::strerror(error));
}

void reportScriptError(const std::string& file, const KeyScriptError& error) {
    std::fprintf(stderr, "quelmar: %s, line %zu, column %zu: %s\n", inputName(file).c_str(), error.line, error.column,
                 error.reason.c_str());
}

// A key script read from `input` as it comes: the keys, the first word that cannot be typed (the reading
// stops there), or the errno of the read that failed.
std::variant<std::string, KeyScriptError, int> readScript(int input) {
    KeyScriptReader reader;
    if (const int error = readInBlocks(input, [&reader](std::string_view block) { return reader.feed(block); }))
        return error;
    auto keys = reader.finish();
    if (auto* error = std::get_if<KeyScriptError>(&keys)) return std::move(*error);
    return std::move(std::get<std::string>(keys));
}

BatchOutput outputKind(const BatchOptions& options) {
    if (options.json) return BatchOutput::json;
    return options.everyScreen ? BatchOutput::everyScreen : BatchOutput::finalScreen;
}

// Says why the output could not be written; the exit status of such a run.
int reportUnwritableOutput(int error) {
    std::fprintf(stderr, "quelmar: cannot write to standard output%s%s\n", error > 0 ? ": " : "",
                 error > 0 ? std::strerror(error) : "");
    return EXIT_FAILURE;
}

// Flushes standard output: 0, or the errno of what could not be written (-1 where the C library kept
// none).
int flushStandardOutput() {
    errno = 0;
    if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return 0;
    return errno != 0 ? errno : -1;
}

// A frequency in hertz as the fewest digits that read back as the same double, without an exponent.
std::string frequencyText(double frequency) {
    char digits[400];
    const auto result = std::to_chars(digits, digits + sizeof digits, frequency, std::chars_format::fixed);
    return std::string(digits, result.ptr);
}

// The network put in front of the load of each point (--network or --match), and the choice of --match.
struct RunNetwork {
    std::optional<LadderNetwork> network;
    std::optional<MatchChoice> choice;
};

// The network of the run, the Qs given; for --match, chosen at its point and named on standard error.
// The exit status where --match cannot choose one.
std::variant<RunNetwork, int> runNetworkOf(const BatchOptions& options, const std::vector<BandPoint>& loads) {
    RunNetwork run;
    if (options.network) run.network = withQs(*options.network, options.parts.qs);
    if (!options.match) return run;
    auto chosen = matchedNetwork(loads, *options.match, options.settings.z0, options.parts);
    if (const auto* reason = std::get_if<std::string>(&chosen)) {
        std::fprintf(stderr, "quelmar: --match: %s\n", reason->c_str());
        return refusedInputStatus;
    }
    MatchedNetwork& matched = std::get<MatchedNetwork>(chosen);
    run.choice = MatchChoice{matched.frequency, options.match->solution, ladderText(matched.network),
                             options.parts.series};
    std::fprintf(stderr, "quelmar: --match chose solution %zu for the load at %s Hz: --network %s\n",
                 run.choice->solution, frequencyText(matched.frequency).c_str(), run.choice->ladder.c_str());
    run.network = std::move(matched.network);
    return run;
}

// X with the run's network in front of it, where X holds a load and the network can be worked out there;
// its JSON line goes to standard output for a --json run. False where the network cannot be worked out.
bool putNetworkInFront(const LadderNetwork& network, ImpedanceRegister& x, std::optional<std::size_t> point,
                       double frequency, const BatchOptions& options) {
    if (isEmpty(x)) return true;
    const auto inFront = networkAtPoint(network, frequency, x, options.settings.z0);
    if (!inFront) return false;
    if (options.json) {
        std::string line;
        appendNetworkJson(point, frequency, *inSeriesForm(x), *inFront, line);  // the load as the network sees it
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    x = inputRegister(*inFront);
    return true;
}

constexpr std::string_view networkTrouble = "the network cannot be worked out in front of the load";

// The session on its terminal, and the exit status of the run; X at its end goes to the Touchstone file
// where one is asked for.
int runOn(BatchTerminal& terminal, const BatchOptions& options, const BatchTape& tape,
          std::optional<ResultFile>& results, const RunNetwork& network) {
    CalculatorState start;
    start.settings = options.settings;
    start.parts = options.parts;
    BatchEnd end = runBatchSession(terminal, stdout, localeGlyphEncoding(), outputKind(options), tape, start);
    if (end.readError != 0) {
        reportUnreadable(options.file, end.readError);
        return EXIT_FAILURE;
    }
    // Without a measured load the network stands in front of the load the keys have made.
    if (network.network && !end.trouble &&
        !putNetworkInFront(*network.network, end.finalX, std::nullopt, options.settings.frequency, options))
        end.trouble = std::string(networkTrouble);
    const int writeError = end.writeError != 0 ? end.writeError : flushStandardOutput();
    if (writeError != 0) return reportUnwritableOutput(writeError);
    if (results && !results->write({{options.settings.frequency, end.finalX}}, options.settings.z0))
        return EXIT_FAILURE;
    if (!end.trouble) return EXIT_SUCCESS;
    std::fprintf(stderr, "quelmar: %s\n", end.trouble->c_str());
    return troubledRunStatus;
}

// A key script read whole and checked before any key runs: its keys, or the exit status of a script
// that cannot be read (1) or holds a word that cannot be typed (2), having said why.
std::variant<std::string, int> readCheckedScript(int input, const std::string& file) {
    auto script = readScript(input);
    if (const int* error = std::get_if<int>(&script)) {
        reportUnreadable(file, *error);
        return EXIT_FAILURE;
    }
    if (const auto* error = std::get_if<KeyScriptError>(&script)) {
        reportScriptError(file, *error);
        return refusedInputStatus;
    }
    return std::move(std::get<std::string>(script));
}

// The keys of a run across a band, read whole before the first point: a key script checked word by word,
// or the bytes as they are (at most keyScriptLimit of them). The exit status where they cannot be had.
std::variant<std::string, int> readAllKeys(int input, const BatchOptions& options) {
    if (options.keyScript) return readCheckedScript(input, options.file);
    auto bytes = readWhole(input, keyScriptLimit);
    if (const int* error = std::get_if<int>(&bytes)) {
        if (*error == EFBIG) {
            std::fprintf(stderr, "quelmar: %s: the keys of a run across a band are longer than 64 MiB, the most it holds\n",
                         inputName(options.file).c_str());
            return refusedInputStatus;
        }
        reportUnreadable(options.file, *error);
        return EXIT_FAILURE;
    }
    return std::move(std::get<std::string>(bytes));
}

// The summary's lines after the points, where no VSWR chart carries them: "<=" as its glyph in UTF-8.
void writeBandSummaryLines(const std::vector<std::string>& lines, GlyphEncoding encoding) {
    std::string text;
    for (const std::string& line : lines) {
        text += encoding == GlyphEncoding::utf8 ? withAtOrBelowGlyph(line) : line;
        text += '\n';
    }
    std::fwrite(text.data(), 1, text.size(), stdout);
}

int runBand(const BatchOptions& options, const std::string& keys, const BandPoints& band,
            const BatchTape& tape, std::optional<ResultFile>& results,
            PictureFiles& pictureFiles, const RunNetwork& network);

}  // namespace

BatchEnd runBatchSession(BatchTerminal& terminal, std::FILE* output, GlyphEncoding encoding, BatchOutput kind,
                         const BatchTape& tape, const CalculatorState& start, std::optional<OutcomeJson::Point> point) {
    std::string text;
    BatchEnd end;
    // Flushes what has been written; false, with the error kept, when the output cannot take it.
    const auto flushed = [&end, output] {
        errno = 0;
        if (std::fflush(output) == 0 && !std::ferror(output)) return true;
        if (end.writeError == 0) end.writeError = errno != 0 ? errno : -1;
        return false;
    };
    // The screen of a wait for a key, before the key is read, so that it reaches a reader that the key
    // has yet to come from; false when it could not be written.
    const auto writeWaitScreen = [&] {
        writeMarker(terminal, output);
        if (const int error = writeScreen(terminal.shownGrid(), encoding, text, output); error != 0) {
            if (end.writeError == 0) end.writeError = error;
            return false;
        }
        return flushed();
    };
    OutcomeJson json(encoding);
    json.tagPoint(point);
    // The JSON lines gather here, and go out whenever the run may wait for input and when a buffer's
    // worth has gathered: one write for many objects, and none of them later than the next read.
    std::string lines;
    const auto writeLines = [&] {
        if (lines.empty() || end.writeError != 0) return;
        const int error = writeOut(lines, output);
        lines.clear();
        if (error != 0) end.writeError = error;
        else flushed();
    };
    if (kind == BatchOutput::json) {
        // The settings the session starts with come first, at key 0, so that a script reads them all.
        using Setting = SettingChange::Setting;
        for (const SettingChange& setting : {SettingChange{Setting::frequency, start.settings.frequency},
                                             SettingChange{Setting::z0, start.settings.z0},
                                             SettingChange{Setting::velocityFactor, start.settings.velocityFactor}})
            json.append(setting, 0, lines);
    }
    // Each step's outcomes: the bells (silent here), the first trouble of the run noted, then the records,
    // the JSON lines until the input or the output fails. A tape log that stops says so on standard error; no message takes a
    // key of the run's input, so the run goes on exactly as without the log.
    const auto deliver = [&](const std::vector<Outcome>& outcomes) {
        ringBells(terminal, outcomes);
        for (const Outcome& outcome : outcomes)
            if (!end.trouble) end.trouble = troubleIn(outcome, terminal.keysRead(), encoding);
        const bool jsonGoesOn = kind == BatchOutput::json && terminal.readError() == 0 && end.writeError == 0;
        const SessionRecords records{tape.log, jsonGoesOn ? &json : nullptr, &lines};
        if (const auto stopped = recordOutcomes(outcomes, terminal.keysRead(), records))
            reportStoppedTapeLog(tape.shownPath, *stopped);
        if (lines.size() >= jsonBufferBytes) writeLines();
    };
    // Batch input has no navigation keys, so nothing could look back at the tape: none is kept.
    Console console(terminal, 0);
    Session session(console, Opening::commandPrompt, start);
    deliver(session.outcomes());
    // The final screen is the one shown at the last wait for a key. A confirmed quit clears the console
    // after that wait: the screen of the quit question is kept as the answer comes.
    std::optional<ScreenGrid> shownBeforeQuit;
    for (;;) {
        const ShownScreen screen = session.shownScreen();
        terminal.present(screen.grid, screen.cursorRow, screen.cursorColumn);
        // What the session has shown and could not be kept ends the input here, as if the keys had run out.
        bool keysGoOn = true;
        if (kind == BatchOutput::everyScreen) keysGoOn = writeWaitScreen();
        if (kind == BatchOutput::json) {
            keysGoOn = end.writeError == 0;
            if (keysGoOn && terminal.readsBeforeNextKey()) writeLines();
        }
        if (kind == BatchOutput::finalScreen && session.waiting() == Waiting::quitAnswer)
            shownBeforeQuit = terminal.shownGrid();
        const std::optional<Key> key = keysGoOn ? terminal.waitForKey() : std::nullopt;
        deliver(key ? session.press(*key) : session.endOfKeys());
        if (!key) break;
        if (session.quitConfirmed()) {
            end.quit = true;
            break;
        }
    }
    end.finalX = session.state().x;
    writeLines();
    end.readError = terminal.readError();
    if (end.readError != 0 || end.writeError != 0) return end;
    if (kind == BatchOutput::finalScreen)
        end.writeError = writeScreen(end.quit && shownBeforeQuit ? *shownBeforeQuit : terminal.shownGrid(), encoding,
                                     text, output);
    else if (kind == BatchOutput::everyScreen)
        std::fputs(end.quit ? "--- the quit has been confirmed: the program has ended ---\n"
                            : "--- the keys have run out: the screen above is the last ---\n",
                   output);
    return end;
}

int runBatch(const BatchOptions& options, const SessionStart& start) {
    // What a run across a band needs is read and checked before any key runs.
    std::optional<BandPoints> band;
    if (options.loadFile) {
        auto read = readLoadFile(*options.loadFile);
        if (const int* status = std::get_if<int>(&read)) return *status;
        band = BandPoints::ofLoads(std::move(std::get<std::vector<BandPoint>>(read)));
    } else if (options.sweep) {
        band = BandPoints::ofSweep(*options.sweep);
    }
    const std::vector<BandPoint> noLoads;
    auto runNetwork = runNetworkOf(options, band ? band->loads() : noLoads);
    if (const int* status = std::get_if<int>(&runNetwork)) return *status;
    const RunNetwork& network = std::get<RunNetwork>(runNetwork);
    std::optional<ResultFile> results =
        options.touchstoneFile ? ResultFile::open(*options.touchstoneFile) : std::nullopt;
    if (options.touchstoneFile && !results) return EXIT_FAILURE;
    std::optional<PictureFiles> pictureFiles = openPictureFiles(options.pictures);
    if (!pictureFiles) return EXIT_FAILURE;

    const bool fromStandardInput = options.file == "-";
    const int input = fromStandardInput ? STDIN_FILENO : open(options.file.c_str(), O_RDONLY | O_CLOEXEC);
    if (input < 0) {
        reportUnreadable(options.file, errno);
        return EXIT_FAILURE;
    }
    const auto closeInput = [&] {
        if (!fromStandardInput) close(input);
    };
    // A directory opens but cannot be read: refused before anything is written.
    struct stat status {};
    if (fstat(input, &status) == 0 && S_ISDIR(status.st_mode)) {
        closeInput();
        reportUnreadable(options.file, EISDIR);
        return EXIT_FAILURE;
    }
    if (band) {
        auto keys = readAllKeys(input, options);
        closeInput();
        if (const int* exitStatus = std::get_if<int>(&keys)) return *exitStatus;
        auto tape = start ? start() : BatchTape{};
        if (const int* refused = std::get_if<int>(&tape)) return *refused;
        return runBand(options, std::get<std::string>(keys), *band, std::get<BatchTape>(tape), results, *pictureFiles,
                       network);
    }
    std::optional<BatchTerminal> terminal;
    if (!options.keyScript) {
        terminal.emplace(input);
    } else {
        auto script = readCheckedScript(input, options.file);
        closeInput();
        if (const int* exitStatus = std::get_if<int>(&script)) return *exitStatus;
        terminal.emplace(std::move(std::get<std::string>(script)));
    }
    auto tape = start ? start() : BatchTape{};
    const int* refused = std::get_if<int>(&tape);
    const int exitStatus = refused ? *refused : runOn(*terminal, options, std::get<BatchTape>(tape), results, network);
    if (!options.keyScript) closeInput();
    return exitStatus;
}

namespace {

// The keys once for each point of the band, from a fresh session with F at the point's frequency (and X
// at its load); then the chart and the Touchstone file of the results where they are asked for.
int runBand(const BatchOptions& options, const std::string& keys, const BandPoints& band,
            const BatchTape& tape, std::optional<ResultFile>& results,
            PictureFiles& pictureFiles, const RunNetwork& network) {
    const GlyphEncoding encoding = localeGlyphEncoding();
    const BatchOutput kind = outputKind(options);
    std::optional<std::string> firstTrouble;
    std::vector<LoadToWrite> finals;
    std::vector<ChartPoint> bare;   // the load without the network, where a network stands in front of it
    std::vector<ChartPoint> atEnd;  // X at the end of the keys (with the network, where one is given)
    std::vector<BandVswr> vswrs;
    if (network.choice && kind == BatchOutput::json) {
        std::string line;
        appendMatchChoiceJson(*network.choice, line);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    for (std::size_t i = 0; i < band.size(); ++i) {
        const BandPoint point = band[i];
        const OutcomeJson::Point tag{i + 1, point.frequency};
        const std::string frequency = frequencyText(point.frequency);
        const auto troubleAtPoint = [&](std::string_view trouble) {
            if (!firstTrouble) firstTrouble = "point " + std::to_string(i + 1) + " (" + frequency + " Hz): " + std::string(trouble);
        };
        CalculatorState start;
        start.settings = options.settings;
        start.settings.frequency = point.frequency;
        start.parts = options.parts;
        if (point.load) start.x = *point.load;
        // The network stands in front of the measured load before the keys run, and without one in
        // front of the load the keys have made.
        if (network.network && point.load) {
            if (options.pictures.wanted()) bare.push_back(chartPointOf(point.frequency, start.x, options.settings.z0));
            if (!putNetworkInFront(*network.network, start.x, tag.number, point.frequency, options))
                troubleAtPoint(networkTrouble);
        }
        // Output that fails ends the run at once, not after the band.
        if (kind != BatchOutput::json) {
            const std::string marker = "--- point " + std::to_string(i + 1) + " of " + std::to_string(band.size()) + ": " +
                                       frequency + " Hz ---\n";
            if (const int error = writeOut(marker, stdout); error != 0) return reportUnwritableOutput(error);
        }
        BatchTerminal terminal(keys);
        BatchEnd end = runBatchSession(terminal, stdout, encoding, kind, tape, start, tag);
        if (end.writeError != 0) return reportUnwritableOutput(end.writeError);
        if (end.trouble) troubleAtPoint(*end.trouble);
        if (network.network && !point.load) {
            if (options.pictures.wanted()) bare.push_back(chartPointOf(point.frequency, end.finalX, options.settings.z0));
            if (!putNetworkInFront(*network.network, end.finalX, tag.number, point.frequency, options))
                troubleAtPoint(networkTrouble);
        }
        if (results) finals.push_back({point.frequency, end.finalX});
        const ChartPoint reading = chartPointOf(point.frequency, end.finalX, options.settings.z0);
        vswrs.push_back({point.frequency, reading.vswr});
        if (options.pictures.wanted()) atEnd.push_back(reading);
    }
    const BandSummary summary = summarizeBand(std::move(vswrs), summaryLimits);
    if (kind == BatchOutput::json) {
        std::string line;
        appendBandSummaryJson(summary, line);
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    std::vector<ChartTrace> traces;
    if (network.network) traces.push_back(bareLoadTrace(std::move(bare)));
    traces.push_back(network.network ? matchedTrace(std::move(atEnd)) : loadTrace(std::move(atEnd)));
    // The summary stands under the VSWR chart where one is drawn on standard output, after the points
    // otherwise.
    if (kind != BatchOutput::json && !options.pictures.drawsVswrChart())
        writeBandSummaryLines(bandSummaryLines(summary), encoding);
    const ChartNotes notesOf = [&](ChartKind chart) {
        std::vector<std::string> notes = minimumNotes(chart, traces);
        if (chart == ChartKind::vswr)
            for (std::string& line : bandSpanLines(summary)) notes.push_back(std::move(line));
        return notes;
    };
    // Each file is written whether or not another one could be.
    const bool picturesWritten =
        !options.pictures.wanted() ||
        writePictures(options.pictures, pictureFiles, traces, notesOf, options.settings.z0,
                      options.sweep && options.sweep->logarithmic, encoding, kind == BatchOutput::everyScreen,
                      kind == BatchOutput::json ? nullptr : stdout);
    if (const int error = flushStandardOutput(); error != 0) return reportUnwritableOutput(error);
    if (results && !results->write(finals, options.settings.z0)) return EXIT_FAILURE;
    if (!picturesWritten) return EXIT_FAILURE;
    if (!firstTrouble) return EXIT_SUCCESS;
    std::fprintf(stderr, "quelmar: %s\n", firstTrouble->c_str());
    return troubledRunStatus;
}

}  // namespace
