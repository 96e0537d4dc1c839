/*
 * Types key strings into a scripted calculator and checks what storing, recalling and viewing the
 * numbered memories leaves behind. A bench starts the calculator, sets X and Y and takes its keys
 * through type(); the tests then read the message line in row 25, the prompt in row 23, the
 * registers, the bell count and the scroll count. Where both a waiting message and the state after
 * its key matter, a second bench replays the keys with Enter added. Memory n lies at index n - 1
 * of state.memories.
 */
#include "commands/memory_commands.h"

#include <iterator>
#include <string>
#include <utility>

#include <gtest/gtest.h>

#include "support/calculator_expectations.h"
#include "text/register_line.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

// The calculator waiting at the prompt with X and Y set.
struct MemoryBench : ScriptedCalculator {
    // The registers are set after start(), so they hold these values whatever start() does to the
    // state.
    MemoryBench(const ImpedanceRegister& x, const ImpedanceRegister& y = {}) {
        start();
        state.x = x;
        state.y = y;
    }
};

TEST(MemoryCommands, AskForTheMemoryNumberOnTheMessageLine) {
    const std::pair<const char*, const char*> prompts[] = {
        {"m", "Store X in which memory? (press 1-9) : "},
        {"R", "Recall which memory into X? (press 1-9) : "},
        {"?", "View which memory? (press 1-9) : "},
    };
    for (auto [key, prompt] : prompts) {
        MemoryBench calculator({50, 25, Form::series});
        calculator.type(key);
        // The prompts end in a blank that trimmedRow drops, so the expected text loses its last
        // character too.
        EXPECT_EQ(trimmedRow(calculator.console, 25), std::string(prompt).substr(0, std::string(prompt).size() - 1))
            << key;
        EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan) << key;
        EXPECT_EQ(calculator.console.cellAt(25, 1).foreground, black) << key;
    }
    MemoryBench store({50, 25, Form::series});
    store.type("m");
    // Column 20 of the prompt row holds the \x10 glyph and column 21 the echoed key: a blank after
    // m, but a capital R even after a small r.
    EXPECT_EQ(rowText(store.console, 23, 20, 21), "\x10 ") << "M is not echoed";
    MemoryBench recall({50, 25, Form::series});
    recall.type("r");
    EXPECT_EQ(rowText(recall.console, 23, 20, 21), "\x10R") << "R is echoed";
}

TEST(MemoryCommands, EveryMemoryStartsEmpty) {
    // Small and capital letter, first and last memory: recall and view alike answer an unfilled
    // memory with the red notice and one bell.
    for (const char* keys : {"r1", "R9", "?5"}) {
        MemoryBench calculator({50, 25, Form::series}, {1, 2, Form::series});
        calculator.type(keys);
        EXPECT_EQ(rowText(calculator.console, 25, 1, 15), "  Empty memory ") << keys;
        EXPECT_EQ(calculator.console.cellAt(25, 2).background, red);
        EXPECT_EQ(calculator.terminal.bells(), 1);

        MemoryBench answered({50, 25, Form::series}, {1, 2, Form::series});
        // Counted after start-up, so that only what the keys scroll can make a difference.
        const int scrolls = answered.terminal.scrolls();
        // The added Enter answers the notice. X and Y must then be untouched and the status line
        // back.
        answered.type(std::string(keys) + "\r");
        expectRegister(answered.state.x, {50, 25, Form::series});
        expectRegister(answered.state.y, {1, 2, Form::series});
        EXPECT_EQ(answered.terminal.scrolls(), scrolls) << keys;
        EXPECT_EQ(rowText(answered.console, 25), startUpStatusLine);
    }
}

// The memories are numbered 1 to 9, each digit key its own: 0 is no memory, and there is no tenth.
TEST(MemoryCommands, NineMemoriesNumberedOneToNine) {
    const std::pair<int, bool> numbers[] = {{-1, false}, {0, false}, {1, true}, {5, true}, {9, true}, {10, false}};
    for (const auto& [n, isMemory] : numbers) EXPECT_EQ(isMemoryNumber(n), isMemory) << n;
    EXPECT_EQ(std::size(CalculatorState{}.memories), 9u);
    for (int n = 1; n <= 9; ++n) {
        MemoryBench calculator({static_cast<double>(n), 1, Form::series});
        // The braces build a string of two characters: n = 3 gives "m3".
        calculator.type(std::string{'m', static_cast<char>('0' + n)});
        for (int memory = 1; memory <= 9; ++memory)
            EXPECT_EQ(isEmpty(calculator.state.memories[memory - 1]), memory != n) << "M" << n << ", memory " << memory;
        // X still holds what was just stored, so its own text is what the view must show.
        calculator.type(std::string{'?', static_cast<char>('0' + n)});
        EXPECT_EQ(rowText(calculator.console, 25, 1, 23), registerLine(calculator.state.x).text()) << "?" << n;
    }
    // M0 and R0 cancel without a word, as any key that is no memory does; ?0 asks again.
    MemoryBench zero({50, 25, Form::series}, {1, 2, Form::series});
    // The memories all differ from X, so a 0 taken for some memory would show: a store would put
    // 50 into one of them, a recall would put 7 into X.
    zero.state.memories.fill({7, 7, Form::series});
    // The first 0 ends the store, so the r after it is read as a new command and not as another
    // answer.
    zero.type("m0r0");
    for (const auto& memory : zero.state.memories) expectRegister(memory, {7, 7, Form::series});
    expectRegister(zero.state.x, {50, 25, Form::series});
    EXPECT_EQ(zero.terminal.bells(), 0);
    zero.type("?0");
    EXPECT_EQ(trimmedRow(zero.console, 25), "View which memory? (press 1-9) :");
}

TEST(MemoryCommands, StoreThenRecallPushesACopy) {
    MemoryBench calculator({50, 25, Form::series}, {1, 2, Form::series});
    const int scrolls = calculator.terminal.scrolls();
    calculator.type("m3");
    EXPECT_EQ(calculator.terminal.scrolls(), scrolls) << "storing draws no tape block";
    EXPECT_EQ(rowText(calculator.console, 25), startUpStatusLine);
    EXPECT_EQ(trimmedRow(calculator.console, 23), blankPromptRow);

    // Recall moves the old X to Y, and the 1 + j2 there is lost. Both registers end at 50 + j25,
    // because X had not changed since the store.
    calculator.type("r3");
    expectRegister(calculator.state.x, {50, 25, Form::series});
    expectRegister(calculator.state.y, {50, 25, Form::series});
    EXPECT_EQ(calculator.terminal.scrolls() - scrolls, 3);
    EXPECT_EQ(rowText(calculator.console, 20, 20, 20), "R");
    EXPECT_EQ(rowText(calculator.console, 25), startUpStatusLine);

    calculator.type("j");  // a later change of X leaves the memory alone
    expectRegister(calculator.state.memories[2], {50, 25, Form::series});
    EXPECT_EQ(calculator.terminal.bells(), 0);
}

TEST(MemoryCommands, MemoryKeepsTheFormAndViewShowsIt) {
    MemoryBench calculator({100, -62.5, Form::parallel});
    calculator.type("m5");
    // With X emptied, the line shown can only come from memory 5.
    calculator.state.x = {};
    calculator.type("?5");
    // The register text takes 23 columns, the blanks 48 and the press-Enter prompt 9, which makes
    // the full row of 80. The sign stands before the j, so -62.5 shows as -j  62.500.
    EXPECT_EQ(rowText(calculator.console, 25), " 100.000  & -j  62.500 " + std::string(48, ' ') + " Press \x11\xD9");
    EXPECT_EQ(calculator.console.cellAt(25, 11).foreground, brightWhite) << "the form sign";
    EXPECT_EQ(calculator.console.cellAt(25, 1).background, cyan);
    calculator.type("\r");
    expectRegister(calculator.state.x, {});

    calculator.type("r5");
    expectRegister(calculator.state.x, {100, -62.5, Form::parallel});
}

TEST(MemoryCommands, StoringAnEmptyXEmptiesTheMemory) {
    // The second register has numbers but the form empty. The form alone decides, so its 7 and 3
    // must not come back as a value.
    for (const ImpedanceRegister x : {ImpedanceRegister{}, ImpedanceRegister{7, 3, Form::empty}}) {
        MemoryBench calculator({50, 25, Form::series});
        // Memory 2 is filled first, so the empty notice proves that the second store overwrote it.
        calculator.type("m2");
        calculator.state.x = x;
        calculator.type("m2r2");
        EXPECT_EQ(rowText(calculator.console, 25, 1, 15), "  Empty memory ");
    }
}

TEST(MemoryCommands, RecallAndStoreCancelOnAnyOtherKey) {
    for (const char* key : {"\x1b", "\r", "0", "a", "."}) {
        MemoryBench recall({50, 25, Form::series}, {1, 2, Form::series});
        // With memory 1 filled, a key wrongly taken for 1 would show in X.
        recall.state.memories[0] = {9, 9, Form::series};
        const int scrolls = recall.terminal.scrolls();
        recall.type(std::string("r") + key);
        expectRegister(recall.state.x, {50, 25, Form::series});
        expectRegister(recall.state.y, {1, 2, Form::series});
        EXPECT_EQ(recall.terminal.scrolls(), scrolls) << "no tape block";
        EXPECT_EQ(recall.terminal.bells(), 0);
        EXPECT_EQ(rowText(recall.console, 25), startUpStatusLine);
        EXPECT_EQ(trimmedRow(recall.console, 23), blankPromptRow);

        MemoryBench store({50, 25, Form::series});
        store.type(std::string("m") + key);
        for (const auto& memory : store.state.memories) EXPECT_TRUE(isEmpty(memory));
        EXPECT_EQ(rowText(store.console, 25), startUpStatusLine);
    }
}

TEST(MemoryCommands, ViewAsksAgainUntilAKeyOneToNine) {
    MemoryBench calculator({50, 25, Form::series});
    calculator.state.memories[6] = {1, 2, Form::series};
    // Escape, Enter, 0 and a are each swallowed without a bell and the question stays. The second
    // bench adds a 7, which answers it.
    calculator.type("?\x1b\r0a");
    EXPECT_EQ(trimmedRow(calculator.console, 25), "View which memory? (press 1-9) :");
    EXPECT_EQ(calculator.terminal.bells(), 0);

    MemoryBench viewed({50, 25, Form::series});
    viewed.state.memories[6] = {1, 2, Form::series};
    viewed.type("?\x1b\r0a7");
    EXPECT_EQ(rowText(viewed.console, 25, 1, 23), "   1.000  +  j   2.000 ");
}

}  // namespace
