#include "ui/command_table.h"

#include <cctype>
#include <string>

#include <gtest/gtest.h>

#include "support/scripted_calculator.h"

namespace {

// The loop finds a key in the register group before the display group, and only the display commands
// that read out X write their key behind the prompt glyph.
TEST(CommandTable, GroupsInSearchOrderAndTheKeysThatEcho) {
    EXPECT_EQ(commandKeys(CommandGroup::registers), "EJPRST+&*/");
    EXPECT_EQ(commandKeys(CommandGroup::display), "M?FZVHLQWX");
    std::string echoed;
    for (const CommandRow& row : commandTable)
        if (row.echoesKey) echoed += row.key;
    EXPECT_EQ(echoed, "EJPRST+&*/LQWX");
}

TEST(CommandTable, EveryKeyRunsItsCommandInEitherCase) {
    for (const CommandRow& row : commandTable) {
        EXPECT_EQ(findCommand(row.key), &row) << row.key;
        for (const char key : {row.key, static_cast<char>(std::tolower(row.key))}) {
            ScriptedCalculator calculator;
            calculator.state.x = {50, 25, seriesFormCode};
            calculator.state.y = {10, -5, seriesFormCode};
            calculator.start(std::string(1, key));
            EXPECT_EQ(calculator.state.messageText.find("Invalid command"), std::string::npos) << key;
        }
    }
    for (const char key : {'A', 'K', '1', ' ', '\0'}) EXPECT_EQ(findCommand(key), nullptr) << key;
}

}  // namespace
