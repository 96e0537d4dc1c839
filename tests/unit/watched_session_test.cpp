// The watch that the session fuzzer and the soak keep over every prompt: it must pass a sound session,
// and it must catch each kind of fault it is there for, or the fuzzer and the soak would prove nothing.

#include "support/watched_session.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace {

// A session up to its first prompt, with the terminal watching from there on.
struct WatchedCalculator {
    WatchedTerminal terminal;
    Console console{terminal};
    Session session{console};
    CalculatorState& state = session.state();

    WatchedCalculator() {
        terminal.type(" ");
        runPass(session, terminal);
    }

    // One pass of the key loop on the given keys, watched from its prompt; false once the keys run out.
    bool pass(std::string_view keys) {
        terminal.type(keys);
        terminal.expectPrompt(state);
        return runPass(session, terminal);
    }
};

TEST(WatchedSession, SoundSessionsPassAndEndOnlyThroughEscapeY) {
    struct Case {
        const char* keys;
        bool quit;
    };
    const Case cases[] = {
        {" 50+j25\r75&-100\r+SPJE*2\r/4\rT100\rM1R1?1\rQ\rW\rX\rL\rH \r\x1bn", false},
        // A frequency too wide for the status line: the line wraps, and row 25 keeps its first 80 cells.
        {" F999999999999999999999999999999999999999G\r50+j25\rX\r", false},
        {" 50+j25\r\x1by", true},
        {" \x1bY", true},
    };
    for (const Case& c : cases) {
        WatchedTerminal terminal;
        terminal.type(c.keys);
        const WatchedRun run = runWatchedSession(terminal);
        EXPECT_FALSE(terminal.fault()) << c.keys << ": " << terminal.fault().value_or("");
        EXPECT_EQ(run.quit, c.quit) << c.keys;
        EXPECT_EQ(terminal.keysLeft(), 0u) << c.keys;
    }
}

TEST(WatchedSession, CatchesAValueThatIsNotFinite) {
    for (double bad : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        WatchedCalculator calculator;
        calculator.state.memories[4].reactance = bad;
        calculator.pass("\r");
        ASSERT_TRUE(calculator.terminal.fault());
        EXPECT_NE(calculator.terminal.fault()->find("memory 5"), std::string::npos) << *calculator.terminal.fault();
    }
}

TEST(WatchedSession, CatchesASettingOutOfRange) {
    WatchedCalculator calculator;
    calculator.state.settings.velocityFactor = 0;
    calculator.pass("\r");
    ASSERT_TRUE(calculator.terminal.fault());
    EXPECT_NE(calculator.terminal.fault()->find("velocity factor"), std::string::npos);
}

TEST(WatchedSession, CatchesAScreenThatIsNotThePrompts) {
    struct Case {
        const char* what;
        void (*spoil)(Console&);
    };
    const Case cases[] = {
        {"message left on row 25", [](Console& c) { c.moveTo(25, 1); c.writeText(" Can't be done "); }},
        {"text behind the prompt", [](Console& c) { c.moveTo(23, 30); c.writeText("x"); }},
        {"a green letter on the tape",
         [](Console& c) {
             c.setColor(2);
             c.moveTo(5, 5);
             c.writeText("g");
             c.setColor(white);
         }},
    };
    for (const Case& c : cases) {
        WatchedCalculator calculator;
        // The spoiling happens inside the pass, after the key loop has drawn the prompt area.
        calculator.pass("\r");
        c.spoil(calculator.console);
        calculator.pass("");
        EXPECT_TRUE(calculator.terminal.fault()) << c.what;
    }
}

}  // namespace
