#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "console/console.h"
#include "console/line_editor.h"
#include "core/calculator_state.h"
#include "outcome/outcome.h"

struct CommandRow;

// Where a session begins: on the help screen, which waits for a key, or straight at the command prompt
// as if the help screen had just been left.
enum class Opening { helpScreen, commandPrompt };

// What the terminal shows while the session waits for a key: the screen and where the cursor stands.
struct ShownScreen {
    const ScreenGrid& grid;
    int cursorRow;
    int cursorColumn;
};

// The calculator's session: it is pushed one key at a time and gives back what each key caused. It
// keeps what it waits for as one state, each wait with what it alone needs: the command prompt (with the
// tape perhaps scrolled back), the rest of an entry, the answer to a command's question, a key after a
// result, the help screen, or the answer to the quit question. It asks the commands' questions and shows
// their outcomes on the console; each step gives back the outcomes it caused, for whoever records them.
// Nothing it calls reads a key.
//
// A step that ends at the command prompt draws the prompt glyph only when the session is next asked for
// its screen or pushed again: a record that has failed on the step's outcomes (recordFailed) is then said
// first, as if the step had come to the prompt after it.
class Session {
public:
    // Starts on the console, which it draws on, with the calculator as `start` holds it (the settings, and
    // X for a measured load): the help screen, or the status line and the first tape block at the prompt,
    // which are then the outcomes of the last step.
    explicit Session(Console& console, Opening opening = Opening::helpScreen, const CalculatorState& start = {});
    Session(const Session&) = delete;
    Session& operator=(const Session&) = delete;

    // Takes one key. Returns the outcomes it caused, in order, valid until the next step; nothing once the
    // quit has been confirmed.
    const std::vector<Outcome>& press(Key key);

    // The keys have run out: returns the end of the session, where it stood, as the step's one outcome.
    const std::vector<Outcome>& endOfKeys();

    // A record of the session (the tape log) could not take the last step's outcomes: the message is
    // shown at the command prompt, now if the step ended there. Returns what that caused.
    const std::vector<Outcome>& recordFailed(Message message);

    // What the last step caused: the start, a key, the end of the keys or a failed record.
    const std::vector<Outcome>& outcomes() const { return caused_; }

    // The user has confirmed the quit question.
    bool quitConfirmed() const { return quitConfirmed_; }
    Waiting waiting() const;
    // At the command prompt with the tape scrolled back, the live tape out of sight.
    bool lookingBack() const;
    // The screen to show while the session waits for a key (which completes a step that ended at the
    // prompt).
    ShownScreen shownScreen();

    CalculatorState& state() { return state_; }
    const CalculatorState& state() const { return state_; }
    const Console& console() const { return console_; }

private:
    // What follows once the outcomes being shown have all been shown.
    enum class AfterShowing {
        followCommand,  // the tape block, or the prompt area blanked, then the next prompt
        prompt,         // the prompt glyph
    };

    // Outcomes on their way to the screen, some of which wait for keys.
    struct Showing {
        std::vector<Outcome> outcomes;
        std::size_t next = 0;  // the outcome being shown
        int part = 0;          // of its waits
        AfterShowing after = AfterShowing::prompt;
        bool registersChanged = false;
        std::string label;  // the tape block's, when registers changed
    };

    // What the session waits for, each wait with what it alone needs. A command is held by its key
    // (0 for none: an entry, a key that is no command, messages of failed records).
    struct AtPrompt {
        std::size_t rowsBack = 0;  // the tape scrolled back; 0 is the live tape
    };
    struct TypingEntry {
        char firstKey;
        LineEditor line;  // behind the first key
    };
    struct AnsweringQuestion {
        char command;
        Question question;
        std::optional<LineEditor> line;  // the answer being typed; none for a memory's one key
    };
    struct ShowingOutcomes {
        char command;
        Showing showing;
    };
    struct OnHelpScreen {
        // H's help screen over the tape: the tape to bring back and the outcomes to go on with.
        struct OverTape {
            SavedTape tape;
            ShowingOutcomes shown;
        };
        std::optional<OverTape> overTape;  // none for the help screen at the start
    };
    struct AskingToQuit {};
    using Wait = std::variant<AtPrompt, TypingEntry, AnsweringQuestion, ShowingOutcomes, OnHelpScreen, AskingToQuit>;

    void report(const Outcome& outcome);
    void completeStep();
    void show(const Outcome& outcome);
    void draw(const Outcome& outcome, int part = 0);
    bool typeInLine(LineEditor& line, Key key);
    char runningCommand() const;
    void startTape();
    void beginPass();
    void showPrompt();
    void atPrompt(Key key);
    void lookBack(NavigationKey key);
    void askQuit();
    void answerQuit(Key key);
    void startEntry(char firstKey);
    void continueEntry(Key key);
    void runCommand(char key);
    void ask(const CommandRow& row);
    void answerQuestion(Key key);
    std::optional<std::string> typedAnswer(Key key);
    // What the commands reply goes through these, defined with the commands' types in session.cpp.
    friend struct CommandReplies;
    void showNext();
    void afterWait();
    bool applyChosenSolution(Key key);
    void afterHelp();
    void reportTapeBlock(std::string label);

    Console& console_;
    CalculatorState state_;
    std::vector<Message> recordFailures_;  // to show at the next command prompt
    std::vector<Outcome> caused_;          // by the step being taken; its room is kept from step to step
    bool promptDue_ = false;               // at the prompt, whose glyph is yet to be drawn
    bool quitConfirmed_ = false;
    Wait wait_;
    ScreenGrid scrolledBack_{};  // the view while the tape is scrolled back; its room is kept
};
