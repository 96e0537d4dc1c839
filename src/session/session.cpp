#include "session/session.h"

#include <utility>

#include "entry/typed_input.h"
#include "view/screen_view.h"
#include "view/tape_scrollback.h"

Session::Session(Console& console, Opening opening, const CalculatorState& start)
    : console_(console), state_(start) {
    if (opening == Opening::commandPrompt) {
        startTape();
    } else {
        openingHelp_ = true;
        drawHelpScreen(console_);
        waiting_ = Waiting::keyAfterHelp;
    }
}

ShownScreen Session::shownScreen() {
    completeStep();
    if (rowsBack_ > 0) return {scrolledBack_, screenRows, screenColumns};
    return {console_.grid(), console_.cursorRow(), console_.cursorColumn()};
}

const std::vector<Outcome>& Session::press(Key key) {
    caused_.clear();
    completeStep();
    if (quitConfirmed_) return caused_;
    // Only the command prompt looks back at the tape: everywhere else a navigation key means nothing.
    if (key.isNavigation() && waiting_ != Waiting::commandKey) return caused_;
    switch (waiting_) {
    case Waiting::commandKey: atPrompt(key); break;
    case Waiting::restOfEntry: continueEntry(key); break;
    case Waiting::dialogAnswer: answerQuestion(key); break;
    case Waiting::keyAfterOutcome:
        if (!applyChosenSolution(key)) afterWait();
        break;
    case Waiting::keyAfterHelp: afterHelp(); break;
    case Waiting::quitAnswer: answerQuit(key); break;
    }
    return caused_;
}

const std::vector<Outcome>& Session::endOfKeys() {
    caused_.clear();
    completeStep();
    report(SessionEnd{false, waiting_, running_ ? running_->key : '\0'});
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
    while (showing_.next < showing_.outcomes.size()) {
        const Outcome& outcome = showing_.outcomes[showing_.next];
        const int waits = keyWaitsOf(outcome);
        if (showing_.part == 0) report(outcome);
        if (showing_.part < waits) {
            if (std::holds_alternative<HelpScreen>(outcome)) {
                helpTape_ = openHelpOverTape(console_);
                waiting_ = Waiting::keyAfterHelp;
            } else {
                draw(outcome, showing_.part);
                waiting_ = Waiting::keyAfterOutcome;
            }
            return;
        }
        if (waits == 0) draw(outcome);
        ++showing_.next;
        showing_.part = 0;
    }
    switch (showing_.after) {
    case AfterShowing::followCommand:
        if (showing_.registersChanged)
            reportTapeBlock(std::move(showing_.label));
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
    ++showing_.part;
    showNext();
}

// On N's read-out the key of a solution's number applies that solution, after the status line comes back;
// the solutions after it are not shown.
bool Session::applyChosenSolution(Key key) {
    const auto* readout = std::get_if<MatchingReadout>(&showing_.outcomes[showing_.next]);
    const char c = key.character();
    if (!readout || c < '1' || static_cast<std::size_t>(c - '1') >= readout->solutions.size()) return false;
    const MatchingReadout chosen = *readout;  // the showing that holds it gives way to the result
    show(StatusLine{state_.settings});
    follow(applyMatchingSolution(state_, chosen, static_cast<std::size_t>(c - '1')), "N");
    return true;
}

void Session::afterHelp() {
    if (openingHelp_) {
        openingHelp_ = false;
        leaveHelpScreen(console_);
        startTape();
        return;
    }
    closeHelpOverTape(console_, helpTape_);
    afterWait();
}

// The tape block of X and Y as they stand, after the tape's clamping of tiny values.
void Session::reportTapeBlock(std::string label) {
    clampTinyValues(state_);
    show(TapeBlock{std::move(label), state_.y, state_.x});
}

// What an entry or a command did: what it shows, in order, then a tape block labelled with the result's
// label or else the key's, or the prompt area blanked when X and Y stayed as they were.
void Session::follow(CommandResult result, std::string keyLabel) {
    showing_ = Showing{std::move(result.shown), 0, 0, AfterShowing::followCommand, result.registersChanged,
                       result.label.empty() ? std::move(keyLabel) : std::move(result.label)};
    showNext();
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
    showing_ = Showing{};
    for (Message& failure : std::exchange(recordFailures_, {})) showing_.outcomes.emplace_back(std::move(failure));
    showNext();
}

// What the last command left is let go: at the prompt the session holds only the calculator's state. The
// glyph follows when the step is complete.
void Session::showPrompt() {
    promptDue_ = true;
    waiting_ = Waiting::commandKey;
    running_ = nullptr;
    question_.reset();
    line_.reset();
    showing_ = Showing{};
    rowsBack_ = 0;
}

void Session::atPrompt(Key key) {
    if (key.isNavigation()) {
        lookBack(key.navigation);
        return;
    }
    // Any other key returns to the live tape; Esc does no more than that, any other key is typed.
    if (rowsBack_ > 0) {
        rowsBack_ = 0;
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
    rowsBack_ = rowsBackAfter(key, rowsBack_, console_.tapeHistory().size());
    if (rowsBack_ == 0) {
        beginPass();
        return;
    }
    scrolledBack_ = scrolledBackView(console_.tapeHistory(), console_.grid(), rowsBack_);
}

void Session::askQuit() {
    show(QuitQuestion{});
    waiting_ = Waiting::quitAnswer;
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

void Session::startEntry(char firstKey) {
    entryKey_ = firstKey;
    console_.writeText(std::string_view(&entryKey_, 1));
    line_.emplace(console_);
    waiting_ = Waiting::restOfEntry;
}

// The key typed into the line being edited, the bell for one that does not fit; true at its Enter.
bool Session::typeInLine(Key key) {
    const LineEditor::Pressed pressed = line_->press(console_, key.code);
    if (pressed == LineEditor::Pressed::refused) report(Bell{});
    return pressed == LineEditor::Pressed::ended;
}

void Session::continueEntry(Key key) {
    if (!typeInLine(key)) return;
    console_.newLine();
    follow(enterImpedance(state_, entryKey_ + line_->text()), "");
}

void Session::runCommand(char key) {
    const std::string label(1, key);
    running_ = findCommand(key);
    if (!running_) {
        follow(refusal("Invalid command <" + label + ">"), label);
        return;
    }
    if (running_->echoesKey) console_.writeText(label);
    if (running_->question)
        ask();
    else
        apply(std::monostate{});
}

// The running command's question, from its heading; an answer typed behind its prompt, or one key.
void Session::ask() {
    question_ = running_->question(state_.settings);
    show(*question_);
    if (question_->answer != Question::Answer::memory) line_.emplace(console_);
    waiting_ = Waiting::dialogAnswer;
}

void Session::answerQuestion(Key key) {
    if (question_->answer == Question::Answer::memory) {
        const char c = key.character();
        const int n = c >= '0' && c <= '9' ? c - '0' : noMemory;
        apply(isMemoryNumber(n) ? n : noMemory);
        return;
    }
    if (!typeInLine(key)) return;
    const std::optional<std::string> answer = takeAnswer(line_->text());
    if (!answer) {
        show(Message{Message::Kind::inDialog, "Redo from start"});
        drawAnswerPrompt(console_, *question_);
        line_.emplace(console_);
        return;
    }
    if (question_->answer == Question::Answer::setting) {
        apply(*answer);
    } else if (isNumericField(*answer)) {
        apply(textToNumber(*answer));
    } else {
        report(Bell{});
        ask();
    }
}

// The running command on the answer: asked again, or its result after the status line comes back.
void Session::apply(const Answer& answer) {
    Reply reply = running_->command(state_, answer);
    if (const auto* again = std::get_if<AskAgain>(&reply)) {
        if (again->bell) report(Bell{});
        ask();
        return;
    }
    if (running_->question) show(StatusLine{state_.settings});
    follow(std::get<CommandResult>(std::move(reply)), std::string(1, running_->key));
}
