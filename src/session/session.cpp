#include "session/session.h"

#include <utility>

#include "commands/command_table.h"
#include "entry/answer_readers.h"
#include "entry/typed_input.h"
#include "view/help_screen.h"
#include "view/screen_view.h"
#include "view/tape_scrollback.h"

namespace {

template <typename... Handlers>
struct Overloaded : Handlers... {
    using Handlers::operator()...;
};
template <typename... Handlers>
Overloaded(Handlers...) -> Overloaded<Handlers...>;

}  // namespace

// What an entry or a command replied, with the session whose showing follows.
struct CommandReplies {
    static void follow(Session& session, CommandResult result, std::string keyLabel, char command);
    static void settle(Session& session, const CommandRow& row, Reply reply);
};

Session::Session(Console& console, Opening opening, const CalculatorState& start)
    : console_(console), state_(start), wait_(OnHelpScreen{}) {
    if (opening == Opening::commandPrompt)
        startTape();
    else
        drawHelpScreen(console_);
}

Waiting Session::waiting() const {
    return std::visit(Overloaded{
                          [](const AtPrompt&) { return Waiting::commandKey; },
                          [](const TypingEntry&) { return Waiting::restOfEntry; },
                          [](const AnsweringQuestion&) { return Waiting::dialogAnswer; },
                          [](const ShowingOutcomes&) { return Waiting::keyAfterOutcome; },
                          [](const OnHelpScreen&) { return Waiting::keyAfterHelp; },
                          [](const AskingToQuit&) { return Waiting::quitAnswer; },
                      },
                      wait_);
}

bool Session::lookingBack() const {
    const auto* prompt = std::get_if<AtPrompt>(&wait_);
    return prompt && prompt->rowsBack > 0;
}

// The key of the command whose question or outcomes are shown, 0 for none.
char Session::runningCommand() const {
    if (const auto* answering = std::get_if<AnsweringQuestion>(&wait_)) return answering->command;
    if (const auto* shown = std::get_if<ShowingOutcomes>(&wait_)) return shown->command;
    if (const auto* help = std::get_if<OnHelpScreen>(&wait_); help && help->overTape) return help->overTape->shown.command;
    return 0;
}

ShownScreen Session::shownScreen() {
    completeStep();
    if (lookingBack()) return {scrolledBack_, screenRows, screenColumns};
    return {console_.grid(), console_.cursorRow(), console_.cursorColumn()};
}

const std::vector<Outcome>& Session::press(Key key) {
    caused_.clear();
    completeStep();
    if (quitConfirmed_) return caused_;
    // Only the command prompt looks back at the tape: everywhere else a navigation key means nothing.
    if (key.isNavigation() && !std::holds_alternative<AtPrompt>(wait_)) return caused_;
    std::visit(Overloaded{
                   [&](const AtPrompt&) { atPrompt(key); },
                   [&](const TypingEntry&) { continueEntry(key); },
                   [&](const AnsweringQuestion&) { answerQuestion(key); },
                   [&](const ShowingOutcomes&) {
                       if (!applyChosenSolution(key)) afterWait();
                   },
                   [&](const OnHelpScreen&) { afterHelp(); },
                   [&](const AskingToQuit&) { answerQuit(key); },
               },
               wait_);
    return caused_;
}

const std::vector<Outcome>& Session::endOfKeys() {
    caused_.clear();
    completeStep();
    report(SessionEnd{false, waiting(), runningCommand()});
    return caused_;
}

const std::vector<Outcome>& Session::recordFailed(Message message) {
    caused_.clear();
    recordFailures_.push_back(std::move(message));
    if (promptDue_) {
        promptDue_ = false;
        beginPass();
    }
    return caused_;
}

// ----- outcomes ---------------------------------------------------------------------------------------

void Session::report(const Outcome& outcome) { caused_.push_back(outcome); }

// A step that came to the prompt draws its glyph.
void Session::completeStep() {
    if (!promptDue_) return;
    promptDue_ = false;
    drawPromptGlyph(console_);
}

void Session::show(const Outcome& outcome) {
    report(outcome);
    draw(outcome);
}

// Draws the outcome's part, with the bell where it rings one.
void Session::draw(const Outcome& outcome, int part) {
    drawOutcome(console_, outcome, part);
    if (ringsBell(outcome, part)) report(Bell{});
}

// Shows the outcomes from where the showing stands, up to the next that waits for a key.
void Session::showNext() {
    ShowingOutcomes& shown = std::get<ShowingOutcomes>(wait_);
    Showing& showing = shown.showing;
    while (showing.next < showing.outcomes.size()) {
        const Outcome& outcome = showing.outcomes[showing.next];
        const int waits = keyWaitsOf(outcome);
        if (showing.part == 0) report(outcome);
        if (showing.part < waits) {
            if (std::holds_alternative<HelpScreen>(outcome)) {
                SavedTape tape = openHelpOverTape(console_);
                wait_ = OnHelpScreen{OnHelpScreen::OverTape{tape, std::move(shown)}};
            } else {
                draw(outcome, showing.part);
            }
            return;
        }
        if (waits == 0) draw(outcome);
        ++showing.next;
        showing.part = 0;
    }
    switch (showing.after) {
    case AfterShowing::followCommand:
        if (showing.registersChanged)
            reportTapeBlock(std::move(showing.label));
        else
            blankPromptArea(console_);
        beginPass();
        return;
    case AfterShowing::prompt: showPrompt(); return;
    }
}

// The key that ends a wait brings back the status line; the showing goes on.
void Session::afterWait() {
    show(StatusLine{state_.settings});
    ++std::get<ShowingOutcomes>(wait_).showing.part;
    showNext();
}

// On N's read-out the key of a solution's number applies that solution, after the status line comes back;
// the solutions after it are not shown.
bool Session::applyChosenSolution(Key key) {
    const Showing& showing = std::get<ShowingOutcomes>(wait_).showing;
    const auto* readout = std::get_if<MatchingReadout>(&showing.outcomes[showing.next]);
    const char c = key.character();
    if (!readout || c < '1' || static_cast<std::size_t>(c - '1') >= readout->solutions.size()) return false;
    const MatchingReadout chosen = *readout;  // the showing that holds it gives way to the result
    show(StatusLine{state_.settings});
    CommandReplies::follow(*this, applyMatchingSolution(state_, chosen, static_cast<std::size_t>(c - '1')), "N", 'N');
    return true;
}

void Session::afterHelp() {
    OnHelpScreen& help = std::get<OnHelpScreen>(wait_);
    if (!help.overTape) {
        leaveHelpScreen(console_);
        startTape();
        return;
    }
    closeHelpOverTape(console_, help.overTape->tape);
    ShowingOutcomes shown = std::move(help.overTape->shown);
    wait_ = std::move(shown);
    afterWait();
}

// The tape block of X and Y as they stand, after the tape's clamping of tiny values.
void Session::reportTapeBlock(std::string label) {
    clampTinyValues(state_);
    show(TapeBlock{std::move(label), state_.y, state_.x});
}

// What an entry or a command did: what it shows, in order, then a tape block labelled with the result's
// label or else the key's, or the prompt area blanked when X and Y stayed as they were.
void CommandReplies::follow(Session& session, CommandResult result, std::string keyLabel, char command) {
    session.wait_ = Session::ShowingOutcomes{
        command, Session::Showing{std::move(result.shown), 0, 0, Session::AfterShowing::followCommand,
                                  result.registersChanged,
                                  result.label.empty() ? std::move(keyLabel) : std::move(result.label)}};
    session.showNext();
}

// ----- the command prompt -----------------------------------------------------------------------------

// The first screen after the help screen: the status line and the first tape block, X as the session
// starts with it (a measured load keeps its negative resistance).
void Session::startTape() {
    console_.clearScreen();
    show(StatusLine{state_.settings});
    clampTinyStartingValues(state_);
    show(TapeBlock{"", state_.y, state_.x});
    beginPass();
}

// Back to the command prompt, after the messages of records that have failed since the last.
void Session::beginPass() {
    if (recordFailures_.empty()) {
        showPrompt();
        return;
    }
    Showing failures;
    for (Message& failure : std::exchange(recordFailures_, {})) failures.outcomes.emplace_back(std::move(failure));
    wait_ = ShowingOutcomes{0, std::move(failures)};
    showNext();
}

// What the last command left is let go: at the prompt the session holds only the calculator's state. The
// glyph follows when the step is complete.
void Session::showPrompt() {
    promptDue_ = true;
    wait_ = AtPrompt{};
}

void Session::atPrompt(Key key) {
    if (key.isNavigation()) {
        lookBack(key.navigation);
        return;
    }
    // Any other key returns to the live tape; Esc does no more than that, any other key is typed.
    if (std::size_t& rowsBack = std::get<AtPrompt>(wait_).rowsBack; rowsBack > 0) {
        rowsBack = 0;
        if (key == Key::escape) {
            beginPass();
            return;
        }
    }
    if (key == Key::escape) {
        askQuit();
    } else if (key == Key::enter) {
        blankPromptArea(console_);
        beginPass();
    } else if (isDigitOrPoint(key.character())) {
        startEntry(key.character());
    } else {
        runCommand(upperChar(key.character()));
    }
}

// A navigation key that moves nothing, or back down to the live tape, starts the prompt afresh.
void Session::lookBack(NavigationKey key) {
    std::size_t& rowsBack = std::get<AtPrompt>(wait_).rowsBack;
    rowsBack = rowsBackAfter(key, rowsBack, console_.tapeHistory().size());
    if (rowsBack == 0) {
        beginPass();
        return;
    }
    scrolledBack_ = scrolledBackView(console_.tapeHistory(), console_.grid(), rowsBack);
}

void Session::askQuit() {
    show(QuitQuestion{});
    wait_ = AskingToQuit{};
}

// A confirmed quit clears the screen at once: the status line does not come back first.
void Session::answerQuit(Key key) {
    if (upperChar(key.character()) == 'Y') {
        quitConfirmed_ = true;
        show(SessionEnd{true});
        return;
    }
    show(StatusLine{state_.settings});
    blankPromptArea(console_);
    beginPass();
}

// ----- entries and commands ---------------------------------------------------------------------------

// The key typed into a line being edited, the bell for one that does not fit; true at its Enter.
bool Session::typeInLine(LineEditor& line, Key key) {
    const LineEditor::Pressed pressed = line.press(console_, key.code);
    if (pressed == LineEditor::Pressed::refused) report(Bell{});
    return pressed == LineEditor::Pressed::ended;
}

void Session::startEntry(char firstKey) {
    console_.writeText(std::string_view(&firstKey, 1));
    wait_ = TypingEntry{firstKey, LineEditor(console_)};
}

void Session::continueEntry(Key key) {
    TypingEntry& entry = std::get<TypingEntry>(wait_);
    if (!typeInLine(entry.line, key)) return;
    console_.newLine();
    CommandReplies::follow(*this, enterImpedance(state_, entry.firstKey + entry.line.text()), "", 0);
}

void Session::runCommand(char key) {
    const std::string label(1, key);
    const CommandRow* row = findCommand(key);
    if (!row) {
        CommandReplies::follow(*this, refusal("Invalid command <" + label + ">"), label, 0);
        return;
    }
    if (row->echoesKey) console_.writeText(label);
    if (const auto* command = std::get_if<PlainCommand>(&row->action))
        CommandReplies::settle(*this, *row, (*command)(state_));
    else
        ask(*row);
}

// The command's question, from its heading; an answer typed behind its prompt, or one key for a memory.
void Session::ask(const CommandRow& row) {
    Question question = std::visit(Overloaded{
                                       [](PlainCommand) { return Question{}; },
                                       [&](const auto& asking) { return asking.question(state_.settings); },
                                   },
                                   row.action);
    show(question);
    std::optional<LineEditor> line;
    if (!std::holds_alternative<MemoryCommand>(row.action)) line.emplace(console_);
    wait_ = AnsweringQuestion{row.key, std::move(question), std::move(line)};
}

// The key goes to the reader of the answer's kind; the command gets what it reads.
void Session::answerQuestion(Key key) {
    const CommandRow& row = *findCommand(std::get<AnsweringQuestion>(wait_).command);
    std::visit(Overloaded{
                   [](PlainCommand) {},  // asks nothing, so never waits here
                   [&](const MemoryCommand& memory) {
                       CommandReplies::settle(*this, row, memory.command(state_, readMemoryKey(key.character())));
                   },
                   [&](const NumberCommand& number) {
                       const std::optional<std::string> answer = typedAnswer(key);
                       if (!answer) return;
                       if (const std::optional<double> value = readNumberAnswer(*answer)) {
                           CommandReplies::settle(*this, row, number.command(state_, *value));
                       } else {
                           report(Bell{});
                           ask(row);
                       }
                   },
                   [&](const SettingCommand& setting) {
                       if (const std::optional<std::string> answer = typedAnswer(key))
                           CommandReplies::settle(*this, row, setting.command(state_, readSettingAnswer(*answer)));
                   },
               },
               row.action);
}

// The key typed into the answer: at its Enter the one answer of the line, or "Redo from start" and the
// prompt again for a line with more than one.
std::optional<std::string> Session::typedAnswer(Key key) {
    AnsweringQuestion& answering = std::get<AnsweringQuestion>(wait_);
    if (!typeInLine(*answering.line, key)) return std::nullopt;
    std::optional<std::string> answer = takeAnswer(answering.line->text());
    if (!answer) {
        show(Message{Message::Kind::inDialog, "Redo from start"});
        drawAnswerPrompt(console_, answering.question);
        answering.line.emplace(console_);
    }
    return answer;
}

// What the command replied: its question asked again, or its result after the status line comes back.
void CommandReplies::settle(Session& session, const CommandRow& row, Reply reply) {
    if (const auto* again = std::get_if<AskAgain>(&reply)) {
        if (again->bell) session.report(Bell{});
        session.ask(row);
        return;
    }
    if (!std::holds_alternative<PlainCommand>(row.action)) session.show(StatusLine{session.state_.settings});
    follow(session, std::get<CommandResult>(std::move(reply)), std::string(1, row.key), row.key);
}
