#include "session/session.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "outcome/shown_text.h"
#include "support/calculator_expectations.h"
#include "terminal/scripted_terminal.h"
#include "session/key_loop.h"

namespace {

// Runs the session to its end on the terminal's keys, as a record of it receives the outcomes: those of
// its start, then of each key, the screen-only ones left out. True when the quit was confirmed.
bool runRecorded(Session& session, Terminal& terminal, std::vector<Outcome>& outcomes) {
    const auto keep = [&outcomes](const std::vector<Outcome>& step) {
        for (const Outcome& outcome : step)
            if (!isScreenOnly(outcome)) outcomes.push_back(outcome);
    };
    keep(session.outcomes());
    while (!session.quitConfirmed()) {
        const Turn turn = takeTurn(session, terminal);
        keep(turn.outcomes);
        if (!turn.keysLeft) return false;
    }
    return true;
}

// A short session with every kind of outcome, as whatever observes a session receives it: each with its
// numbers and the text the screen shows for it, in the order of the screen.
TEST(SessionOutcomes, ARecordReceivesEveryOutcomeInOrder) {
    ScriptedTerminal terminal("50+j25\r" "50+j75\r" "+" "q\r" "Z75\r" "w\r\r" "0+j0\r" "x\r\r" "k\r" "\x1by");
    Console console(terminal);
    std::vector<Outcome> outcomes;
    Session session(console, Opening::commandPrompt);
    const bool quit = runRecorded(session, terminal, outcomes);
    EXPECT_TRUE(quit);
    ASSERT_EQ(outcomes.size(), 12u);

    const auto tape = [&outcomes](std::size_t at) { return std::get<TapeBlock>(outcomes.at(at)); };
    EXPECT_EQ(tape(0).label, "");
    expectRegister(tape(0).x, {}, "start-up");
    expectRegister(tape(1).x, {50, 25, Form::series});
    expectRegister(tape(2).y, {50, 25, Form::series});
    expectRegister(tape(2).x, {50, 75, Form::series});
    EXPECT_EQ(tape(3).label, "+");
    expectRegister(tape(3).y, {});
    EXPECT_EQ(registerLine(tape(3).x).text(), " 100.000  +  j 100.000 ");

    const auto& q = std::get<QualityFactorReadout>(outcomes[4]);
    EXPECT_EQ(q.q.shown, 1);
    EXPECT_EQ(shownText(q), " Q =   1.0 ");

    const auto& z0 = std::get<SettingChange>(outcomes[5]);
    EXPECT_EQ(z0.setting, SettingChange::Setting::z0);
    EXPECT_EQ(z0.value, 75);

    const auto& vswr = std::get<VswrReadout>(outcomes[6]);
    ASSERT_EQ(vswr.lines.size(), 2u);
    EXPECT_EQ(vswr.lines[0].referenceImpedance, 75);
    EXPECT_EQ(vswr.lines[1].referenceImpedance, 50);
    ASSERT_TRUE(vswr.lines[1].reading.has_value());
    EXPECT_NEAR(vswr.lines[1].reading->vswr.shown, 4.266, 1e-3);
    EXPECT_EQ(shownText(vswr.lines[0]), "For Z0= 75\xEA: VSWR =  3.09  Return loss =  5.8dB");
    EXPECT_EQ(shownText(vswr.lines[1]), "For Z0=50\xEA: VSWR =  4.27  Return loss =  4.1dB");

    expectRegister(tape(7).x, {0, 0, Form::series});
    const auto& notice = std::get<Message>(outcomes[8]);
    EXPECT_EQ(notice.kind, Message::Kind::notice);
    EXPECT_EQ(shownText(notice), " Zero reactance ");
    const auto& element = std::get<ElementReadout>(outcomes[9]);
    EXPECT_EQ(element.element.value, 0);
    EXPECT_EQ(element.element.unit, 'H');
    EXPECT_EQ(shownText(element), "   0.000 H");

    const auto& error = std::get<Message>(outcomes[10]);
    EXPECT_EQ(error.kind, Message::Kind::error);
    EXPECT_EQ(error.text, "Invalid command <K>");
    EXPECT_TRUE(std::get<SessionEnd>(outcomes[11]).quitConfirmed);
}

TEST(SessionOutcomes, TheEndOfTheKeysIsTheLastOutcome) {
    ScriptedTerminal terminal("?3");
    Console console(terminal);
    std::vector<Outcome> outcomes;
    Session session(console, Opening::commandPrompt);
    EXPECT_FALSE(runRecorded(session, terminal, outcomes));
    ASSERT_EQ(outcomes.size(), 3u);
    EXPECT_EQ(std::get<Message>(outcomes[1]).text, " Empty memory");
    const auto& end = std::get<SessionEnd>(outcomes[2]);
    EXPECT_FALSE(end.quitConfirmed);
    EXPECT_EQ(end.waiting, Waiting::keyAfterOutcome);
    EXPECT_EQ(end.command, '?');
}

// The outcomes of the keys of a dialog, as press gives them back: the question when the command's key
// comes, nothing while the answer is typed, and at its Enter the status line and then the result.
TEST(SessionOutcomes, EachKeyGivesBackWhatItCaused) {
    ScriptedTerminal terminal;
    Console console(terminal);
    Session session(console, Opening::commandPrompt);
    session.state().x = {50, 25, Form::series};

    const auto& asked = session.press(Key{'t'});
    ASSERT_EQ(asked.size(), 1u);
    const auto& question = std::get<Question>(asked[0]);
    EXPECT_EQ(question.heading, "Add transmission line to X.  Length, mm(>1) or wavelengths(<1)");
    EXPECT_EQ(question.prompt, "  : ");
    EXPECT_EQ(session.waiting(), Waiting::dialogAnswer);

    for (const char key : std::string("a,b")) EXPECT_TRUE(session.press(Key{static_cast<std::uint8_t>(key)}).empty());
    const auto& redo = session.press(Key::enter);
    ASSERT_EQ(redo.size(), 1u);
    EXPECT_EQ(std::get<Message>(redo[0]).text, "Redo from start");

    for (const char key : std::string(".125")) EXPECT_TRUE(session.press(Key{static_cast<std::uint8_t>(key)}).empty());
    const auto& done = session.press(Key::enter);
    ASSERT_EQ(done.size(), 2u);
    EXPECT_TRUE(std::holds_alternative<StatusLine>(done[0]));
    EXPECT_EQ(std::get<TapeBlock>(done[1]).label, "T");
    EXPECT_EQ(session.waiting(), Waiting::commandKey);

    EXPECT_TRUE(std::holds_alternative<QuitQuestion>(session.press(Key::escape).at(0)));
    EXPECT_EQ(session.waiting(), Waiting::quitAnswer);
    EXPECT_TRUE(std::get<SessionEnd>(session.press(Key{'y'}).at(0)).quitConfirmed);
    EXPECT_TRUE(session.quitConfirmed());
    EXPECT_TRUE(session.press(Key{'1'}).empty()) << "nothing after the quit";
}

}  // namespace
