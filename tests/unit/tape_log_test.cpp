#include "record/tape_log.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "outcome/shown_text.h"
#include "session/key_loop.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "support/screen_text.h"
#include "terminal/scripted_terminal.h"
#include "record/session_records.h"
#include "session/key_loop.h"
#include "view/screen_view.h"

namespace {

// A file in a fresh directory of its own, removed afterwards.
class TapeFileTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/quelmar-tape-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        path_ = directory_ + "/session.tape";
    }
    void TearDown() override {
        unlink(path_.c_str());
        rmdir(directory_.c_str());
    }
    std::string contents() const {
        std::ifstream file(path_, std::ios::binary);
        std::stringstream text;
        text << file.rdbuf();
        return text.str();
    }
    // The file as a FIFO, held open by a reader that reads only when the test does, and the log's end.
    void openFifoWithReader(int& reader, int& file) const {
        ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
        reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
        ASSERT_GE(reader, 0);
        file = openTapeFile(path_);
        ASSERT_GE(file, 0);
    }
    std::string directory_;
    std::string path_;
};

// The rows of a tape block are the rows that drawTapeBlock leaves on the tape, for labels and numbers of
// every width: the long label that takes a row of its own, and numbers that push a row past column 80.
TEST(TapeBlockRows, AreTheRowsTheTapeShows) {
    const TapeBlock blocks[] = {
        {"", {}, {50, 25, Form::series}},
        {"E", {75, -100, Form::parallel}, {50, 25, Form::series}},
        {"X * 2", {}, {1.5e3, -4.7e-3, Form::series}},
        {"X / 1234567890123456", {}, {1, 1, Form::series}},  // 20 characters: reaches column 39
        {std::string(70, '9'), {1e300, -1e300, Form::series}, {1e250, 1e200, Form::parallel}},
    };
    for (const TapeBlock& block : blocks) {
        ScriptedTerminal terminal;
        Console console(terminal);
        drawTapeBlock(console, block);
        // The block ends three rows above the cursor's row; its rows run up from there.
        const std::vector<std::string> rows = shownRows(block);
        const int first = scrollingRows - 3 - static_cast<int>(rows.size()) + 1;
        for (std::size_t n = 0; n < rows.size(); ++n)
            EXPECT_EQ(rows[n], trimmedRow(console, first + static_cast<int>(n))) << block.label << ", row " << n;
        EXPECT_EQ(trimmedRow(console, first - 1), "") << block.label;
    }
}

TEST_F(TapeFileTest, HeaderThenTheLinesOfEachOutcome) {
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    {
        TapeLog log(file, GlyphEncoding::asciiStandIns, 0);
        log.write(TapeBlock{"", {}, {50, 25, Form::series}});
        log.write(QualityFactorReadout{{0.5, 0.5}});
        log.write(SettingChange{SettingChange::Setting::z0, 75});
        log.write(Message{Message::Kind::error, "Empty memory"});
        log.write(SessionEnd{true});
    }
    const std::string text = contents();
    const std::string header = text.substr(0, text.find('\n'));
    char version[32] = "";
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, offset = 0;
    char sign = 0;
    EXPECT_EQ(std::sscanf(header.c_str(), "QUELMAR %31s tape %4d-%2d-%2d %2d:%2d:%2d %c%4d", version, &year, &month,
                          &day, &hour, &minute, &second, &sign, &offset),
              9)
        << header;
    EXPECT_TRUE(sign == '+' || sign == '-') << header;
    // The time takes 25 characters, "2026-12-21 10:31:05 +0100"; the settings follow two blanks behind.
    EXPECT_EQ(header.substr(header.find(" tape ") + 6 + 25), "  F=   1.000 Hz Z=  50O V=1.000") << header;
    EXPECT_EQ(text.substr(header.size() + 1), std::string(38, ' ') + "Y     0.000  *  j   0.000\n" +
                                                   std::string(38, ' ') + "X    50.000  +  j  25.000\n" +
                                                   " Q =   0.5\n"
                                                   "Z=  75O\n"
                                                   " Empty memory\n");
}

// W's lines as row 25 shows them one after the other, a refused one as its message.
TEST_F(TapeFileTest, VswrLinesRefusedOrNot) {
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    {
        TapeLog log(file, GlyphEncoding::asciiStandIns, 0);
        log.write(VswrReadout{{{true, 75, std::nullopt},
                               {false, 50, MatchReading{{3, 3}, HeldValue{6.020599913279624, 6.020599913279624}}}}});
    }
    const std::string text = contents();
    EXPECT_EQ(text.substr(text.find('\n') + 1), " Can't be done\nFor Z0=50O: VSWR =  3.00  Return loss =  6.0dB\n");
}

// N's solutions each as its line; G and A as row 25 shows them; the questions and the status line, which
// only the screen shows, not at all.
TEST_F(TapeFileTest, TheLinesOfTheNewReadoutsAndNothingOfTheScreenOnly) {
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    const MatchingReadout networks{50, 10e6, {{{{NetworkElement::Place::series, -25}, {6.366197723675814e-10, 'F'}}},
                                              {{{NetworkElement::Place::shunt, 100}, {2.2e-6, 'H'}},
                                               {{NetworkElement::Place::series, -50}, {3e-10, 'F'}}}}, {}, {}};
    {
        TapeLog log(file, GlyphEncoding::asciiStandIns, 0);
        log.write(networks);
        log.write(MatchingReadout{50, 10e6, {}, {}, {}});  // matched: its notice is the line
        log.write(StatusLine{Settings{}});
        log.write(Question{"F [", "Hz]  : "});
        log.write(ReflectionReadout{50, {0.5, -90, 1.2493873660829995, 0, -0.5}});
        log.write(AdmittanceReadout{{0.02, -0.01}});
    }
    const std::string text = contents();
    EXPECT_EQ(text.substr(text.find('\n') + 1),
              " 1 of 2  series -j  25.000 O  636.620pF\n"
              " 2 of 2  shunt  +j 100.000 O    2.200uH  series -j  50.000 O  300.000pF\n"
              " |G| = 0.5000  angle =  -90.00o  mismatch loss =   1.25dB\n"
              " G =  20.000mS  B = -10.000mS\n");
}

TEST_F(TapeFileTest, AppendsToAFileThatExists) {
    {
        std::ofstream before(path_);
        before << "kept\n";
    }
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    TapeLog log(file, GlyphEncoding::utf8, 0);
    log.write(ElementReadout{{15.9e-6, 'H'}, 1e6});
    const std::string text = contents();  // written at once, nothing waits in a buffer
    EXPECT_TRUE(text.starts_with("kept\nQUELMAR ")) << text;
    EXPECT_TRUE(text.ends_with("Z=  50\u03a9 V=1.000\n  15.900\u00b5H\n")) << text;
}

TEST_F(TapeFileTest, AFifoWithoutReaderIsRefusedAtOnce) {
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    errno = 0;
    EXPECT_EQ(openTapeFile(path_), -1);
    EXPECT_EQ(errno, ENXIO);
}

// A reader that goes away makes the write fail with EPIPE, without the signal that would end the program.
TEST_F(TapeFileTest, AReaderThatGoesAwayStopsTheLog) {
    int reader = -1;
    int file = -1;
    ASSERT_NO_FATAL_FAILURE(openFifoWithReader(reader, file));
    close(reader);
    TapeLog log(file, GlyphEncoding::utf8, 0);
    EXPECT_EQ(log.write(QualityFactorReadout{{1, 1}}), std::strerror(EPIPE));
    EXPECT_TRUE(log.stopped());
    EXPECT_EQ(log.write(QualityFactorReadout{{2, 2}}), std::nullopt) << "stopped: it writes nothing more";
}

// Everything read from a FIFO until it is empty.
std::string drain(int reader) {
    std::string text;
    char block[4096];
    for (ssize_t count; (count = read(reader, block, sizeof block)) > 0;) text.append(block, static_cast<std::size_t>(count));
    return text;
}

// A reader that holds the FIFO open and reads nothing: no write waits for it, and once more than the
// limit waits the log stops, having handed the FIFO whole lines only.
TEST_F(TapeFileTest, AReaderThatTakesNothingStopsTheLogWithoutAWait) {
    int reader = -1;
    int file = -1;
    ASSERT_NO_FATAL_FAILURE(openFifoWithReader(reader, file));
    TapeLog log(file, GlyphEncoding::utf8, 0, Settings{}, 4096);
    int written = 0;
    std::optional<std::string> stopped;
    for (; written < 100000 && !stopped; ++written)
        stopped = log.write(TapeBlock{"+", {50, 25, Form::series}, {1e3, -2, Form::parallel}});
    EXPECT_EQ(stopped, "its reader has fallen behind");
    EXPECT_GT(written, 100);
    const std::string text = drain(reader);
    EXPECT_GT(text.size(), 4096u);
    EXPECT_TRUE(text.ends_with("X     1.000k & -j   2.000\n")) << text.substr(text.size() - 80);
    close(reader);
}

// Without a limit of its own the log takes 1 MiB waiting for its reader: it stops at the block that
// leaves more than that waiting, not a block later.
TEST_F(TapeFileTest, TheLimitOfWhatWaitsIsOneMebibyte) {
    constexpr std::size_t mebibyte = 1024 * 1024;
    const TapeBlock block{"+", {50, 25, Form::series}, {1e3, -2, Form::parallel}};
    // The length of the header and of a block, as a file that takes them all has them.
    const auto logged = [&](int blocks) {
        unlink(path_.c_str());
        {
            TapeLog log(openTapeFile(path_), GlyphEncoding::utf8, 0);
            for (int n = 0; n < blocks; ++n) log.write(block);
        }
        return contents().size();
    };
    const std::size_t perBlock = logged(2) - logged(1);
    const std::size_t header = logged(1) - perBlock;
    unlink(path_.c_str());
    int reader = -1;
    int file = -1;
    ASSERT_NO_FATAL_FAILURE(openFifoWithReader(reader, file));
    TapeLog log(file, GlyphEncoding::utf8, 0);
    std::size_t blocks = 0;
    bool stopped = false;
    while (!stopped && blocks < 2 * mebibyte / perBlock) {
        ++blocks;
        stopped = log.write(block).has_value();
    }
    EXPECT_TRUE(stopped) << "the log did not stop";
    int inPipe = 0;
    ASSERT_EQ(ioctl(reader, FIONREAD, &inPipe), 0);  // full long before the stop
    const std::size_t waiting = header + blocks * perBlock - static_cast<std::size_t>(inPipe);
    EXPECT_GT(waiting, mebibyte);
    EXPECT_LE(waiting - perBlock, mebibyte);
    close(reader);
}

// At the end a slow reader gets what waits, as long as it goes on reading.
TEST_F(TapeFileTest, TheEndGivesASlowReaderWhatWaits) {
    int reader = -1;
    int file = -1;
    ASSERT_NO_FATAL_FAILURE(openFifoWithReader(reader, file));
    TapeLog log(file, GlyphEncoding::utf8, 0);
    constexpr int blocks = 2000;  // about 150 kB: more than a pipe holds
    for (int n = 0; n < blocks; ++n) log.write(TapeBlock{"", {}, {50, static_cast<double>(n), Form::series}});
    std::string text;
    std::thread reading([&] {
        pollfd ready{reader, POLLIN, 0};
        while (poll(&ready, 1, 2000) > 0 && (ready.revents & POLLIN) != 0) {
            const std::string more = drain(reader);
            if (more.empty()) break;
            text += more;
        }
    });
    EXPECT_EQ(log.finish(1000), std::nullopt);
    close(file);
    reading.join();
    close(reader);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1 + 2 * blocks);
    EXPECT_TRUE(text.ends_with("X    50.000  +  j   1.999k\n"));
}

// A file that can take only part of a write (a disk that fills, here a file size limit) keeps whole
// lines: it is cut back to the last one, and the log stops with the reason.
TEST_F(TapeFileTest, AWriteThatFallsShortLeavesWholeLines) {
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    small.rlim_cur = 300;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::string reason;
    {
        TapeLog log(file, GlyphEncoding::asciiStandIns, 0);
        for (int n = 0; n < 20 && reason.empty(); ++n)
            reason = log.write(TapeBlock{"", {}, {50, 25, Form::series}}).value_or("");
    }
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(reason, std::strerror(EFBIG));
    const std::string text = contents();
    EXPECT_LE(text.size(), 300u);
    EXPECT_GT(text.size(), 100u);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n') << text;
    const std::string lastLine = text.substr(text.rfind('\n', text.size() - 2) + 1);
    const std::string rows[] = {std::string(38, ' ') + "Y     0.000  *  j   0.000\n",
                                std::string(38, ' ') + "X    50.000  +  j  25.000\n"};
    EXPECT_TRUE(lastLine == rows[0] || lastLine == rows[1]) << text;
}

// Wherever the file's limit falls (in a block's first row, its last, or just behind a line end), the
// file keeps exactly the whole lines before it: those that the short write took included.
TEST_F(TapeFileTest, AShortWriteKeepsEveryWholeLineBeforeTheLimit) {
    const auto writeBlocks = [this](rlim_t limit) {
        unlink(path_.c_str());
        const int file = openTapeFile(path_);
        rlimit before{};
        getrlimit(RLIMIT_FSIZE, &before);
        rlimit small = before;
        small.rlim_cur = limit;
        const auto previousHandler = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        {
            TapeLog log(file, GlyphEncoding::asciiStandIns, 0);
            for (int n = 0; n < 8 && !log.stopped(); ++n) log.write(TapeBlock{"E", {}, {50.0 + n, 25, Form::series}});
        }
        setrlimit(RLIMIT_FSIZE, &before);
        signal(SIGXFSZ, previousHandler);
        return contents();
    };
    const std::string whole = writeBlocks(RLIM_INFINITY);
    ASSERT_GT(whole.size(), 400u);
    for (std::size_t limit = 150; limit < 400; limit += 13) {
        const std::size_t lastEnd = whole.rfind('\n', limit - 1);
        const std::string kept = lastEnd == std::string::npos ? std::string() : whole.substr(0, lastEnd + 1);
        EXPECT_EQ(writeBlocks(limit), kept) << limit;
    }
    const std::size_t lineEnd = whole.find('\n', 200);
    EXPECT_EQ(writeBlocks(lineEnd + 1), whole.substr(0, lineEnd + 1));
}

// On a full device the session goes on: the message once on the message line, shown where the step
// that failed would have come to the prompt (no prompt glyph under it), the failed log writing nothing
// more, and the calculator untouched.
TEST(TapeLogOnAFullDevice, OneMessageAndTheSessionGoesOn) {
    const int file = openTapeFile("/dev/full");
    ASSERT_GE(file, 0);
    TapeLog log(file, GlyphEncoding::utf8, 0);
    ScriptedTerminal terminal(" " "\r" "50+j25\r" "q");  // the Enter dismisses the message
    Console console(terminal);
    Session session(console);
    std::vector<Outcome> seen;
    std::string promptCellUnderMessage;
    for (bool keysLeft = true; keysLeft;) {
        const Turn turn = takeTurn(session, terminal);
        keysLeft = turn.keysLeft;
        seen.insert(seen.end(), turn.outcomes.begin(), turn.outcomes.end());
        const bool wasStopped = log.stopped();
        recordStep(session, terminal, turn.outcomes, {&log});
        if (log.stopped() != wasStopped) {
            seen.insert(seen.end(), session.outcomes().begin(), session.outcomes().end());
            const ShownScreen screen = session.shownScreen();
            promptCellUnderMessage = std::string(1, static_cast<char>(screen.grid[22][19].code));
        }
    }
    std::erase_if(seen, isScreenOnly);
    ASSERT_EQ(seen.size(), 5u);  // start-up block, the message, the entry's block, Q, the end
    const Message& message = std::get<Message>(seen[1]);
    EXPECT_EQ(message.kind, Message::Kind::error);
    EXPECT_EQ(message.text, "Tape log stopped: No space left on device");
    EXPECT_EQ(promptCellUnderMessage, " ") << "the prompt comes after the message";
    EXPECT_EQ(std::get<TapeBlock>(seen[2]).x.resistance, 50);
    EXPECT_EQ(trimmedRow(console, 25).substr(0, 10), " Q =   0.5");  // no second message
    EXPECT_EQ(terminal.bells(), 1);
}

// A write to a pipe takes whole lines up to its limit: a line that ends on the limit's last byte goes
// with them, one that ends a byte beyond it waits; a first line longer than the limit goes alone.
TEST(TapeLogPipeWrites, TakeWholeLinesWithinTheLimit) {
    struct Case {
        std::string_view text;
        std::size_t limit;
        std::size_t taken;
    };
    const Case cases[] = {
        {"ab\ncd\n", 6, 6},   // all of it fits
        {"ab\ncd\n", 5, 3},   // the second line ends one byte beyond
        {"ab\ncd\nef\n", 6, 6},
        {"ab\ncd\nef\n", 3, 3},
        {"abcdef\ngh\n", 4, 7},  // one line longer than the limit
        {"abcdef\ngh\n", 7, 7},
    };
    for (const Case& c : cases) EXPECT_EQ(wholeLinesWithin(c.text, c.limit), c.taken) << c.text << " " << c.limit;
}

}  // namespace
