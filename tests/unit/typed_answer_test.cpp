/*
 * Checks how a typed line becomes one answer, first through takeAnswer alone and then through the
 * multiply dialog of a scripted calculator. In the dialog, keys go to the session and the results
 * are read from the screen, the state of the session and the X register. A refused line leaves the
 * dialog open and asks again; an accepted one carries out the multiplication and returns to
 * waiting for a command.
 */
#include "entry/typed_input.h"

#include <gtest/gtest.h>

#include <vector>

#include "outcome/shown_text.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

// The one answer that a typed line holds.
TEST(TypedAnswer, OneAnswerPerLine) {
    struct Case {
        const char* line;
        const char* answer;
    };
    // Outer spaces go and inner ones stay. A quote at the start protects commas and spaces up to
    // the closing quote or the end of the line; later in the line it is an ordinary character. An
    // empty answer is still an answer, not a refusal.
    const Case cases[] = {
        {"12", "12"},
        {"  12  ", "12"},
        {"1 2   ", "1 2"},
        {"", ""},
        {"     ", ""},
        {"\"1,5\"", "1,5"},
        {"  \" 5, \"  ", " 5, "},
        {"\"\"", ""},
        {"\"open, to the end ", "open, to the end "},
        {"ab\"c", "ab\"c"},
        {"50R", "50R"},
    };
    for (const Case& c : cases) EXPECT_EQ(takeAnswer(c.line), c.answer) << c.line;
    // Refused are a comma outside quotes and anything but spaces behind a closing quote.
    for (const char* refused : {"1,5", ",", "5  ,", "\"1\"x", "\"1\",", "\"a\" \"b\""})
        EXPECT_FALSE(takeAnswer(refused)) << refused;
}

// Answers as the * dialog on the message line reads them: its prompt at row 25, column 1.
struct DialogAnswerTest : ::testing::Test {
    static constexpr std::string_view prompt = "Multiply X by  : ";
    ScriptedCalculator calculator;
    DialogAnswerTest() {
        calculator.start();
        calculator.state.x = {1, 1, Form::series};
    }
    const Console& console() const { return calculator.console; }
};

// No Enter is sent, so the dialog stays open. The prompt fills columns 1 to 17 and 75 the next
// two, which leaves the cursor at column 20.
TEST_F(DialogAnswerTest, CursorStaysBehindTheTypedText) {
    calculator.type("*75");
    EXPECT_EQ(console().cursorRow(), 25);
    EXPECT_EQ(console().cursorColumn(), static_cast<int>(prompt.size()) + 3);
    EXPECT_EQ(trimmedRow(console(), 25), std::string(prompt) + "75");
    EXPECT_EQ(calculator.session.waiting(), Waiting::dialogAnswer);
}

TEST_F(DialogAnswerTest, MoreThanOneAnswerIsAskedAgain) {
    for (const char* keys : {"1,5\r", ",\r", "\"1\"x\r", "\"a\" \"b\"\r"}) {
        calculator.type(std::string("*") + keys);
        EXPECT_EQ(calculator.session.waiting(), Waiting::dialogAnswer) << keys;
        calculator.type("2\r");
        EXPECT_EQ(calculator.session.waiting(), Waiting::commandKey) << keys;
    }
    // Four rounds, each refused once and then answered with 2, take the resistance from 1 to 16; a
    // refused line that multiplied as well would show here.
    EXPECT_EQ(calculator.state.x.resistance, 16);
    EXPECT_EQ(calculator.terminal.bells(), 0);
}

TEST_F(DialogAnswerTest, RedoFromStartGoesOnTheTapeAboveTheMessageLine) {
    const int scrollsBefore = calculator.terminal.scrolls();
    // Presses the keys on the session directly to collect the outcomes, leaving out those that
    // concern the screen alone.
    std::vector<Outcome> outcomes;
    for (const char key : std::string("*1,5\r7"))
        for (const Outcome& outcome : calculator.session.press(Key{static_cast<std::uint8_t>(key)}))
            if (!isScreenOnly(outcome)) outcomes.push_back(outcome);
    // The line end from row 25 scrolls the tape and lands on row 24, as does the one after the message,
    // so the message ends on row 23 and the prompt is asked again on row 24.
    EXPECT_EQ(trimmedRow(console(), 23), "Redo from start");
    EXPECT_EQ(trimmedRow(console(), 24), std::string(prompt) + "7");
    // The tape scrolls above this row, so the refused line stays where it was typed.
    EXPECT_EQ(trimmedRow(console(), 25), std::string(prompt) + "1,5");
    EXPECT_EQ(calculator.terminal.scrolls() - scrollsBefore, 2);
    EXPECT_EQ(console().cursorRow(), 24);
    EXPECT_EQ(console().cursorColumn(), static_cast<int>(prompt.size()) + 2);
    ASSERT_EQ(outcomes.size(), 1u) << "the message is an outcome of the session";
    const auto& message = std::get<Message>(outcomes[0]);
    EXPECT_EQ(message.kind, Message::Kind::inDialog);
    EXPECT_EQ(shownText(message), "Redo from start");
}

}  // namespace
