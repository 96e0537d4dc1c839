#include "ui/batch_mode.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "support/scripted_calculator.h"

namespace {

struct BatchOutput {
    std::string text;
    BatchEnd end;
};

// A batch session on `keys`, with its output collected.
BatchOutput runOnKeys(std::string_view keys, bool everyScreen = false) {
    std::FILE* input = std::tmpfile();
    std::FILE* output = std::tmpfile();
    std::fwrite(keys.data(), 1, keys.size(), input);
    std::fflush(input);
    lseek(fileno(input), 0, SEEK_SET);
    BatchOutput result;
    result.end = runBatchSession(fileno(input), output, GlyphEncoding::asciiStandIns, everyScreen);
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
        const BatchOutput batch = runOnKeys(keys);
        EXPECT_EQ(batch.text, typedScreen(keys)) << keys;
        EXPECT_FALSE(batch.end.quit);
        EXPECT_EQ(batch.end.readError, 0);
    }
}

TEST(BatchMode, AfterAConfirmedQuitWritesTheScreenBeforeIt) {
    for (std::string_view keys : {"50+j25\r\x1bY", "50+j25\r\x1by", "50+j25\r\x1bY75+j0\r"}) {
        const BatchOutput batch = runOnKeys(keys);
        EXPECT_TRUE(batch.end.quit) << keys;
        EXPECT_EQ(batch.text, typedScreen("50+j25\r\x1b")) << keys;
        EXPECT_NE(batch.text.find("Quit?  Press Y to confirm."), std::string::npos);
    }
}

TEST(BatchMode, EveryScreenMarksEachWaitAndEndsWithTheFinalScreen) {
    // "5" alone is no impedance: its message waits for a key, and k takes it away.
    const std::vector<std::string> lines = linesOf(runOnKeys("5\rk", true).text);
    ASSERT_EQ(lines.size(), 4u * 26);
    EXPECT_EQ(lines[0], "--- waiting for key 1, cursor at row 23 column 21 ---");
    EXPECT_EQ(lines[26], "--- waiting for key 2, cursor at row 23 column 22 ---");
    EXPECT_EQ(lines[26 + 23], "                   >5");
    EXPECT_EQ(lines[52], "--- waiting for key 3, cursor at row 25 column 80 ---");
    EXPECT_EQ(lines[78], "--- the keys have run out, cursor at row 23 column 21 ---");
    const std::vector<std::string> last(lines.begin() + 79, lines.end());
    EXPECT_EQ(last, linesOf(runOnKeys("5\rk").text));
}

TEST(BatchMode, EveryScreenAfterAConfirmedQuitSaysSo) {
    const std::vector<std::string> lines = linesOf(runOnKeys("\x1bY", true).text);
    ASSERT_EQ(lines.size(), 2u * 26 + 1);
    EXPECT_EQ(lines[26], "--- waiting for key 2, cursor at row 25 column 80 ---");
    EXPECT_EQ(lines[26 + 25].substr(0, 28), "  Quit?  Press Y to confirm.");
    EXPECT_EQ(lines.back(), "--- the quit has been confirmed: the program has ended ---");
}

}  // namespace
