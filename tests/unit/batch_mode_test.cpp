#include "batch/batch_mode.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_calculator.h"

namespace {

struct BatchRun {
    std::string text;
    BatchEnd end;
};

// A batch session on `keys`, with its output collected.
BatchRun runOnKeys(std::string_view keys, BatchOutput kind = BatchOutput::finalScreen) {
    std::FILE* input = std::tmpfile();
    std::FILE* output = std::tmpfile();
    std::fwrite(keys.data(), 1, keys.size(), input);
    std::fflush(input);
    lseek(fileno(input), 0, SEEK_SET);
    BatchRun result;
    BatchTerminal terminal(fileno(input));
    result.end = runBatchSession(terminal, output, GlyphEncoding::asciiStandIns, kind);
    std::fflush(output);
    std::rewind(output);
    char block[4096];
    while (const std::size_t count = std::fread(block, 1, sizeof block, output)) result.text.append(block, count);
    std::fclose(input);
    std::fclose(output);
    return result;
}

// The screen a user sees after leaving the help screen and typing `keys`.
std::string typedScreen(std::string_view keys) {
    ScriptedCalculator calculator;
    calculator.start(keys);
    std::string text;
    appendScreenText(calculator.console.grid(), GlyphEncoding::asciiStandIns, text);
    return text;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        lines.push_back(text.substr(start, end - start));
    return lines;
}

TEST(BatchMode, WritesTheScreenTheUserSeesWhenTheKeysRunOut) {
    for (std::string_view keys : {
             "",                              // the first tape block at the command prompt
             "50+j25\r75&-100\rE",            // tape blocks
             "F100M\r50+j25\rW",              // a result waiting on the message line
             "50+j2",                         // in the middle of an entry
             "H",                             // the help screen waits for a key
             "H \x1bn",                       // the tape back, a quit declined
             "k",                             // an invalid command
         }) {
        const BatchRun batch = runOnKeys(keys);
        EXPECT_EQ(batch.text, typedScreen(keys)) << keys;
        EXPECT_FALSE(batch.end.quit);
        EXPECT_EQ(batch.end.readError, 0);
    }
}

// Batch mode keeps the screen shown before a Y, as a confirmed quit clears it; a Y that confirms nothing
// leaves the last screen the live one.
TEST(BatchMode, AYThatConfirmsNothingLeavesTheLastScreenLive) {
    for (std::string_view keys : {
             "Y\r50+j25\r",           // an invalid command, then an entry
             "Y",                     // an invalid command, its message the last screen
             "5Y+j1\r",               // inside an entry
             "50+j25\rFY\r2k\r",      // inside a dialog: refused, then answered
             "\x1bn50+j25\r",         // a declined quit question, then more keys
             "\x1bnY\r75&-100\r",      // a declined quit, then Y at the prompt
         }) {
        const BatchRun batch = runOnKeys(keys);
        EXPECT_FALSE(batch.end.quit) << keys;
        EXPECT_EQ(batch.text, typedScreen(keys)) << keys;
        // Every screen on the way is the live one too: the screen waiting for key n + 1 is the one the
        // user sees after n keys.
        const std::vector<std::string> lines = linesOf(runOnKeys(keys, BatchOutput::everyScreen).text);
        ASSERT_EQ(lines.size(), (keys.size() + 1) * 26 + 1) << keys;
        for (std::size_t n = 0; n <= keys.size(); ++n) {
            const std::vector<std::string> screen(lines.begin() + static_cast<long>(n * 26 + 1),
                                                  lines.begin() + static_cast<long>(n * 26 + 26));
            EXPECT_EQ(screen, linesOf(typedScreen(keys.substr(0, n)))) << keys << ", after key " << n;
        }
    }
}

TEST(BatchMode, AfterAConfirmedQuitWritesTheScreenBeforeIt) {
    for (std::string_view keys : {"50+j25\r\x1bY", "50+j25\r\x1by", "50+j25\r\x1bY75+j0\r"}) {
        const BatchRun batch = runOnKeys(keys);
        EXPECT_TRUE(batch.end.quit) << keys;
        EXPECT_EQ(batch.text, typedScreen("50+j25\r\x1b")) << keys;
        EXPECT_NE(batch.text.find("Quit?  Press Y to confirm."), std::string::npos);
    }
}

TEST(BatchMode, EveryScreenMarksEachWaitAndEndsWithTheFinalScreen) {
    // "5" alone is no impedance: its message waits for a key, and k takes it away.
    const std::vector<std::string> lines = linesOf(runOnKeys("5\rk", BatchOutput::everyScreen).text);
    ASSERT_EQ(lines.size(), 4u * 26 + 1);
    EXPECT_EQ(lines[0], "--- waiting for key 1, cursor at row 23 column 21 ---");
    EXPECT_EQ(lines[26], "--- waiting for key 2, cursor at row 23 column 22 ---");
    EXPECT_EQ(lines[26 + 23], "                   >5");
    EXPECT_EQ(lines[52], "--- waiting for key 3, cursor at row 25 column 80 ---");
    EXPECT_EQ(lines[78], "--- waiting for key 4, cursor at row 23 column 21 ---");
    EXPECT_EQ(lines.back(), "--- the keys have run out: the screen above is the last ---");
    const std::vector<std::string> last(lines.begin() + 79, lines.end() - 1);
    EXPECT_EQ(last, linesOf(runOnKeys("5\rk").text));
}

TEST(BatchMode, EveryScreenAfterAConfirmedQuitSaysSo) {
    const std::vector<std::string> lines = linesOf(runOnKeys("\x1bY", BatchOutput::everyScreen).text);
    ASSERT_EQ(lines.size(), 2u * 26 + 1);
    EXPECT_EQ(lines[26], "--- waiting for key 2, cursor at row 25 column 80 ---");
    EXPECT_EQ(lines[26 + 25].substr(0, 28), "  Quit?  Press Y to confirm.");
    EXPECT_EQ(lines.back(), "--- the quit has been confirmed: the program has ended ---");
}

// Where a run goes wrong for a script: the first error message it shows, or keys that run out where the
// user still had something to type. A result that waits for its key is where a script may well end.
TEST(BatchMode, NamesTheFirstTroubleOfARun) {
    const struct {
        std::string_view keys;
        const char* trouble;  // nullptr for a run that went well
    } cases[] = {
        {"", nullptr},
        {"50+j25\r75&-100\r+", nullptr},
        {"50+j25\rW", nullptr},                      // the result waits for its key
        {"H", nullptr},                               // the help screen waits for a key
        {"\x1b", nullptr},                            // the quit question waits
        {"\x1bY", nullptr},
        {"F1,2\r100M\r", nullptr},                   // "Redo from start" is no error message
        {"k", "key 1 brought the error message \"Invalid command <K>\""},
        {"k\r+", "key 1 brought the error message \"Invalid command <K>\""},  // the first one counts
        {"50+j25\r+", "key 8 brought the error message \"Can't be done\""},
        {"W", "key 1 brought the error message \"Can't be done\""},  // a W line without a reading
        {"R1", "key 2 brought the error message \"Empty memory\""},
        {"50+j2", "the keys ran out after key 5, inside an entry"},
        {"F100", "the keys ran out after key 4, inside the dialog of F"},
        {"50+j25\rm", "the keys ran out after key 8, inside the dialog of M"},
        {"T1,2\r", "the keys ran out after key 5, inside the dialog of T"},  // asked again after "Redo"
    };
    for (const auto& c : cases) {
        const BatchRun batch = runOnKeys(c.keys);
        if (c.trouble == nullptr)
            EXPECT_FALSE(batch.end.trouble) << c.keys << ": " << *batch.end.trouble;
        else
            EXPECT_EQ(batch.end.trouble.value_or("none"), c.trouble) << c.keys;
        // The trouble is the same whatever the output.
        EXPECT_EQ(runOnKeys(c.keys, BatchOutput::json).end.trouble, batch.end.trouble) << c.keys;
    }
}

// JSON output: one object per outcome, as the outcomes come, and the end of the keys last.
// The output as writes: what a stream made with fopencookie passes on at each of its flushes.
struct CountedWrites {
    std::size_t writes = 0;
    std::string text;
};

ssize_t countWrite(void* cookie, const char* bytes, std::size_t size) {
    auto& counted = *static_cast<CountedWrites*>(cookie);
    ++counted.writes;
    counted.text.append(bytes, size);
    return static_cast<ssize_t>(size);
}

// JSON lines go out together whenever the run is about to read more of its input, not one write each:
// three thousand objects from one read of the input in a handful of writes, each object whole.
TEST(BatchMode, JsonLinesGoOutTogetherBeforeEachRead) {
    std::string keys;
    for (int n = 0; n < 1000; ++n) keys += "50+j25\r75&-100\r&";
    std::FILE* input = std::tmpfile();
    std::fwrite(keys.data(), 1, keys.size(), input);
    std::fflush(input);
    lseek(fileno(input), 0, SEEK_SET);
    CountedWrites counted;
    cookie_io_functions_t functions{};
    functions.write = countWrite;
    std::FILE* output = fopencookie(&counted, "w", functions);
    ASSERT_NE(output, nullptr);
    setvbuf(output, nullptr, _IONBF, 0);  // every fwrite reaches the cookie as it is
    BatchTerminal terminal(fileno(input));
    runBatchSession(terminal, output, GlyphEncoding::asciiStandIns, BatchOutput::json);
    std::fclose(output);
    std::fclose(input);
    const std::vector<std::string> lines = linesOf(counted.text);
    ASSERT_EQ(lines.size(), 3005u);  // the three settings, the first block, three a combination, the end
    EXPECT_LE(counted.writes, 20u) << "one write for each object would be 3005";
    EXPECT_TRUE(lines.back().starts_with(R"({"key":16000,"type":"end")")) << lines.back();
}

TEST(BatchMode, JsonWritesALinePerOutcomeAndTheEndLast) {
    const std::vector<std::string> lines =
        linesOf(runOnKeys("50+j25\rk\rQ\rF100M\r900G+j0\r*2\r", BatchOutput::json).text);
    ASSERT_EQ(lines.size(), 11u);
    // The settings the session starts with, at key 0 before its first tape block.
    EXPECT_EQ(lines[0], R"({"key":0,"type":"setting","setting":"frequency","frequencyHz":1})");
    EXPECT_EQ(lines[1], R"({"key":0,"type":"setting","setting":"z0","z0Ohm":50})");
    EXPECT_EQ(lines[2], R"({"key":0,"type":"setting","setting":"velocityFactor","velocityFactor":1})");
    EXPECT_EQ(lines[3].substr(0, 37), R"({"key":0,"type":"tape","label":"","y")");
    EXPECT_NE(lines[4].find(R"("x":{"form":"series","resistanceOhm":50,"reactanceOhm":25,"text":"  50.000  +  j  25.000 "})"),
              std::string::npos)
        << lines[4];
    EXPECT_EQ(lines[5], R"({"key":8,"type":"message","text":"Invalid command <K>","error":true,"kind":"error"})");
    EXPECT_EQ(lines[6], R"({"key":10,"type":"readout","command":"Q","q":0.5,"line":" Q =   0.5 "})");
    EXPECT_EQ(lines[7], R"({"key":17,"type":"setting","setting":"frequency","frequencyHz":1e+08})");
    // A value the tape shows in overflow form is a number like any other.
    EXPECT_NE(lines[9].find(R"("label":"X * 2")"), std::string::npos) << lines[9];
    EXPECT_NE(lines[9].find(R"("x":{"form":"series","resistanceOhm":1.8e+12,"reactanceOhm":0,"text":" %1800.000G +)"),
              std::string::npos)
        << lines[9];
    EXPECT_EQ(lines[10], R"({"key":28,"type":"end","quit":false,"waiting":"prompt"})");
}

}  // namespace

namespace {

// Standard output that fails ends a run across a band at its first failed write, with the system's
// reason, instead of after every point. A child runs it with standard output on a full device and
// counts the points that ran (each ends its session).
TEST(BatchBand, OutputThatFailsEndsTheRunAtOnce) {
    for (const bool json : {false, true}) {
        SCOPED_TRACE(json ? "--json" : "the screens");
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!std::freopen("/dev/full", "w", stdout) || !std::freopen("/dev/null", "w", stderr)) _exit(20);
            BatchOptions options;
            options.file = "/dev/null";
            options.json = json;
            options.sweep = SweepRange{1e6, 2e6, sweepPointLimit, false};
            // Each point's start writes its tape block, two lines, to the tape log.
            char tapePath[] = "/tmp/quelmar-points-XXXXXX";
            const int tapeFile = mkstemp(tapePath);
            if (tapeFile < 0) _exit(22);
            std::size_t points = 0;
            {
                TapeLog tape(tapeFile, GlyphEncoding::asciiStandIns, 0);
                const int status = runBatch(options, [&tape]() -> std::variant<BatchTape, int> {
                    return BatchTape{&tape, "points"};
                });
                if (tape.finish(0)) _exit(23);
                std::ifstream lines(tapePath);
                std::string line;
                std::size_t count = 0;
                while (std::getline(lines, line)) ++count;
                points = (count - 1) / 2;  // after the header line
                unlink(tapePath);
                const std::string report = std::to_string(status) + " " + std::to_string(points);
                if (write(pipeEnds[1], report.data(), report.size()) < 0) _exit(21);
                _exit(0);
            }
        }
        close(pipeEnds[1]);
        char report[64] = {};
        const ssize_t length = read(pipeEnds[0], report, sizeof report - 1);
        close(pipeEnds[0]);
        int childStatus = 0;
        ASSERT_EQ(waitpid(child, &childStatus, 0), child);
        ASSERT_GT(length, 0);
        int status = 0;
        std::size_t points = 0;
        ASSERT_EQ(std::sscanf(report, "%d %zu", &status, &points), 2) << report;
        EXPECT_EQ(status, 1);
        // A point's screen is about 2000 bytes, a point's JSON about 300: the C library's buffer of a few
        // kilobytes fails within a few dozen points, far from the 100000 of the sweep.
        EXPECT_LT(points, 100u);
    }
}

}  // namespace
