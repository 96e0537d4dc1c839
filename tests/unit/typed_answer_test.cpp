#include "entry/typed_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "support/screen_text.h"
#include "terminal/scripted_terminal.h"
#include "ui/questions.h"

namespace {

// Answers as a dialog on the message line reads them: prompt at row 25, column 1.
struct TypedAnswerTest : ::testing::Test {
    ScriptedTerminal terminal;
    Console console{terminal};
    CalculatorState state;
    std::vector<Outcome> outcomes;
    Session session{console, state, {[this](const Outcome& outcome) { outcomes.push_back(outcome); }}};

    std::string answerTo(std::string_view keys, std::string_view prompt = "N? ") {
        terminal.type(keys);
        console.moveTo(25, 1);
        return readAnswer(session, prompt);
    }
};

TEST_F(TypedAnswerTest, OneAnswerPerLine) {
    struct Case {
        const char* keys;
        const char* answer;
    };
    const Case cases[] = {
        {"12\r", "12"},
        {"  12  \r", "12"},
        {"1 2   \r", "1 2"},
        {"\r", ""},
        {"     \r", ""},
        {"\"1,5\"\r", "1,5"},
        {"  \" 5, \"  \r", " 5, "},
        {"\"\"\r", ""},
        {"\"open, to the end \r", "open, to the end "},
        {"ab\"c\r", "ab\"c"},
        {"50R\r", "50R"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answerTo(c.keys), c.answer) << c.keys;
        EXPECT_EQ(terminal.bells(), 0) << c.keys;
        EXPECT_EQ(trimmedRow(console, 24), "") << "no Redo from start for " << c.keys;
        EXPECT_EQ(takeAnswer(std::string(c.keys).substr(0, std::string(c.keys).size() - 1)), c.answer) << c.keys;
    }
    EXPECT_TRUE(outcomes.empty());
}

TEST_F(TypedAnswerTest, CursorStaysBehindTheTypedText) {
    answerTo("75\r", "Z: ");
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 6);
    EXPECT_EQ(trimmedRow(console, 25), "Z: 75");
}

TEST_F(TypedAnswerTest, MoreThanOneAnswerIsAskedAgain) {
    const char* refused[] = {"1,5\r", ",\r", "5  ,\r", "\"1\"x\r", "\"1\",\r", "\"a\" \"b\"\r"};
    for (const char* keys : refused) {
        terminal.type(keys);
        EXPECT_EQ(answerTo("7\r"), "7") << keys;
    }
}

TEST_F(TypedAnswerTest, RedoFromStartGoesOnTheTapeAboveTheMessageLine) {
    terminal.type("1,5\r");
    EXPECT_EQ(answerTo("7\r", "N? "), "7");
    // The line end from row 25 scrolls the tape and lands on row 24, as does the one after the message,
    // so the message ends on row 23 and the prompt is asked again on row 24.
    EXPECT_EQ(trimmedRow(console, 23), "Redo from start");
    EXPECT_EQ(trimmedRow(console, 24), "N? 7");
    EXPECT_EQ(trimmedRow(console, 25), "N? 1,5");
    EXPECT_EQ(terminal.scrolls(), 2);
    EXPECT_EQ(console.cursorRow(), 24);
    EXPECT_EQ(console.cursorColumn(), 5);
    ASSERT_EQ(outcomes.size(), 1u) << "the message goes to the session's observers too";
    const auto& message = std::get<Message>(outcomes[0]);
    EXPECT_EQ(message.kind, Message::Kind::inDialog);
    EXPECT_EQ(shownText(message), "Redo from start");
}

}  // namespace
