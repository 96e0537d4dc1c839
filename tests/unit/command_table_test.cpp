#include "commands/command_table.h"

#include <cctype>
#include <string>
#include <type_traits>

#include <gtest/gtest.h>

#include "support/calculator_expectations.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

// A row pairs a question with a command of the same kind of answer, or it does not compile: a memory
// command cannot stand behind a number's question, nor a setting's behind a memory's, and neither can be
// left out as a null pointer.
template <typename Asking, auto command>
constexpr bool pairs = requires { Asking{recallQuestion, *command}; };
static_assert(!std::is_constructible_v<NumberCommand, std::nullptr_t, decltype(*multiplyX)>);
static_assert(!std::is_constructible_v<NumberCommand, decltype(*multiplyQuestion), std::nullptr_t>);
static_assert(pairs<MemoryCommand, recallMemory> && pairs<NumberCommand, multiplyX> && pairs<SettingCommand, setZ0>);
static_assert(!pairs<NumberCommand, recallMemory> && !pairs<SettingCommand, multiplyX> && !pairs<MemoryCommand, setZ0>);
static_assert(!pairs<MemoryCommand, showVswr>, "a command that takes no answer has no question");

// The loop finds a key in the register group before the display group, and only the display commands
// that read out X write their key behind the prompt glyph.
TEST(CommandTable, GroupsInSearchOrderAndTheKeysThatEcho) {
    EXPECT_EQ(commandKeys(CommandGroup::registers), "EJPRST+&*/");
    EXPECT_EQ(commandKeys(CommandGroup::display), "M?FZVHLQWXNGA");
    std::string echoed;
    for (const CommandRow& row : commandTable)
        if (row.echoesKey) echoed += row.key;
    EXPECT_EQ(echoed, "EJPRST+&*/LQWXNGA");
    for (const char key : {'B', 'K', '1', ' ', '\0'}) EXPECT_EQ(findCommand(key), nullptr) << key;
}

// What each key does, as the user sees it right after pressing it with X = 30 - j40 in series form and
// Y = 10 - j5: a tape block with the new X, or the first words of its question or result on row 25.
struct KeyEffect {
    char key;
    const char* xRow;     // the new tape block's X row from column 39, or nullptr
    const char* shown;    // the start of row 25, or of row 2 for the help screen, or nullptr
};

const KeyEffect keyEffects[] = {
    {'E', "X    10.000  + -j   5.000", nullptr},
    {'J', "X    30.000  +  j  40.000", nullptr},
    {'P', "X    83.333  & -j  62.500", nullptr},
    {'R', nullptr, "Recall which memory into X?"},
    {'S', nullptr, nullptr},  // X is in series form already: nothing happens
    {'T', nullptr, "Add transmission line to X."},
    {'+', "X    40.000  + -j  45.000", nullptr},
    {'&', "X    10.870  & -j  17.857", nullptr},
    {'*', nullptr, "Multiply X by"},
    {'/', nullptr, "Divide X by"},
    {'M', nullptr, "Store X in which memory?"},
    {'?', nullptr, "View which memory?"},
    {'F', nullptr, "F [   1.000 Hz]"},
    {'Z', nullptr, "Z0 [  50.000 \xEA]"},
    {'V', nullptr, "Velocity factor [   1.000 ]"},
    {'H', nullptr, " QUELMAR COMMAND MENU "},
    {'L', nullptr, " Length = 117.705Gmm"},
    {'Q', nullptr, " Q =   1.3 "},
    {'W', nullptr, "For Z0= 50\xEA: VSWR =  3.00  Return loss =  6.0dB"},
    {'X', nullptr, "   3.979mF"},
    {'N', nullptr, " 1 of 4  shunt  +j 161.237 "},
    {'G', nullptr, " |\xE2| = 0.5000  angle =  -90.00\xF8"},
    {'A', nullptr, " G =  12.000mS  B =  16.000mS "},
};

TEST(CommandTable, EveryKeyRunsItsOwnCommandInEitherCase) {
    ASSERT_EQ(std::size(keyEffects), commandTable.size());
    for (const CommandRow& row : commandTable) {
        const KeyEffect* effect = nullptr;
        for (const KeyEffect& e : keyEffects)
            if (e.key == row.key) effect = &e;
        ASSERT_NE(effect, nullptr) << "no effect listed for " << row.key;
        for (const char key : {row.key, static_cast<char>(std::tolower(row.key))}) {
            SCOPED_TRACE(std::string(1, key));
            ScriptedCalculator calculator;
            calculator.start();
            calculator.state.x = {30, -40, Form::series};
            calculator.state.y = {10, -5, Form::series};
            const int scrolls = calculator.terminal.scrolls();
            calculator.type(std::string(1, key));
            const Console& console = calculator.console;
            if (effect->xRow) {
                EXPECT_EQ(calculator.terminal.scrolls() - scrolls, 3) << "a tape block";
                EXPECT_EQ(trimmedRow(console, 21).substr(38), effect->xRow);
                EXPECT_EQ(rowText(console, 20, 20, 20), std::string(1, row.key)) << "labelled with the key";
            } else {
                EXPECT_EQ(calculator.terminal.scrolls(), scrolls) << "no tape block";
            }
            const int shownRow = row.key == 'H' ? 2 : 25;
            const int shownColumn = row.key == 'H' ? 30 : 1;
            const std::string shown = effect->shown ? effect->shown : std::string(startUpStatusLine, 0, 20);
            EXPECT_EQ(rowText(console, shownRow, shownColumn, shownColumn + static_cast<int>(shown.size()) - 1), shown);
            EXPECT_EQ(calculator.terminal.bells(), 0);
        }
    }
}

// The table with the key of row `from` also given to row `to`.
consteval auto tableWithKeyTwice(std::size_t from, std::size_t to) {
    auto table = commandTable;
    table[to].key = table[from].key;
    return table;
}

// The check behind the table's static_assert finds a key given twice wherever the two rows stand.
TEST(CommandTable, AKeyGivenTwiceIsFoundInAnyTwoRows) {
    constexpr std::size_t last = commandTable.size() - 1;
    constexpr bool distinct[] = {
        keysAreDistinct(commandTable),
        keysAreDistinct(tableWithKeyTwice(0, 1)),
        keysAreDistinct(tableWithKeyTwice(0, last)),
        keysAreDistinct(tableWithKeyTwice(last - 1, last)),
        keysAreDistinct(tableWithKeyTwice(last, 3)),
    };
    EXPECT_TRUE(distinct[0]);
    for (std::size_t i = 1; i < std::size(distinct); ++i) EXPECT_FALSE(distinct[i]) << i;
}

}  // namespace
