#include "ui/tape_log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/screen_text.h"
#include "terminal/scripted_terminal.h"
#include "ui/main_loop.h"
#include "ui/screen_view.h"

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

TEST_F(TapeFileTest, AppendsToAFileThatExists) {
    {
        std::ofstream before(path_);
        before << "kept\n";
    }
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    TapeLog log(file, GlyphEncoding::utf8, 0);
    log.write(ElementReadout{{15.9e-6, 'H'}});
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
    ASSERT_EQ(mkfifo(path_.c_str(), 0600), 0);
    const int reader = open(path_.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const int file = openTapeFile(path_);
    ASSERT_GE(file, 0);
    EXPECT_EQ(fcntl(file, F_GETFL) & O_NONBLOCK, 0);  // the writes wait for the reader
    close(reader);
    TapeLog log(file, GlyphEncoding::utf8, 0);
    try {
        log.write(QualityFactorReadout{{1, 1}});
        ADD_FAILURE() << "the write did not fail";
    } catch (const TapeLogStopped& stop) {
        EXPECT_EQ(stop.error, EPIPE);
    }
    EXPECT_NO_THROW(log.write(QualityFactorReadout{{2, 2}}));  // stopped: writes nothing more
}

// On a full device the session goes on: the message once on the message line, the failed log dropped,
// other observers and the calculator untouched.
TEST(TapeLogOnAFullDevice, OneMessageAndTheSessionGoesOn) {
    const int file = openTapeFile("/dev/full");
    ASSERT_GE(file, 0);
    TapeLog log(file, GlyphEncoding::utf8, 0);
    ScriptedTerminal terminal(" " "\r" "50+j25\r" "q");  // the Enter dismisses the message
    Console console(terminal);
    std::vector<Outcome> seen;
    const OutcomeObserver recorder = [&seen](const Outcome& outcome) { seen.push_back(outcome); };
    runCalculator(console, Opening::helpScreen, {tapeObserver(log), recorder});
    ASSERT_EQ(seen.size(), 5u);  // start-up block, the message, the entry's block, Q, the end
    const Message& message = std::get<Message>(seen[1]);
    EXPECT_EQ(message.kind, Message::Kind::error);
    EXPECT_EQ(message.text, "Tape log stopped: No space left on device");
    EXPECT_EQ(std::get<TapeBlock>(seen[2]).x.resistance, 50);
    EXPECT_EQ(trimmedRow(console, 25).substr(0, 10), " Q =   0.5");  // no second message
    EXPECT_EQ(terminal.bells(), 1);
}

}  // namespace
