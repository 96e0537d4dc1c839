#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/calculator_state.h"
#include "outcome/outcome.h"

// What a command is: a function of the calculator's state and the answer to its question, if it asks one,
// that gives back what it did. A command neither reads keys nor draws; the session asks its question,
// shows its outcomes and follows with the tape block.

// What a command hands back: what it has to show, and whether a tape block follows.
struct CommandResult {
    std::vector<Outcome> shown;     // messages and read-outs, shown in this order
    bool registersChanged = false;  // X or Y changed: a tape block follows
    std::string label;              // the tape block's label where it says more than the key: "X * 2"
};

// The results a command most often gives.
inline CommandResult nothingToShow() { return {}; }
inline CommandResult changedRegisters(std::string label = {}) { return {{}, true, std::move(label)}; }
inline CommandResult showing(Outcome outcome) { return {{std::move(outcome)}, false, {}}; }
inline CommandResult refusal(std::string_view text) {
    return showing(Message{Message::Kind::error, std::string(text)});
}

// The answer does not do: the question is asked again, after the bell where `bell` says so.
struct AskAgain {
    bool bell;
};

using Reply = std::variant<CommandResult, AskAgain>;

// A command's question, made from the settings it shows.
using QuestionFor = Question (*)(const Settings& settings);

// A command that asks no question.
using PlainCommand = Reply (*)(CalculatorState& state);

// A command that asks its question first and takes an answer of type `AnswerType`: the question and the
// command name the same type, so a row cannot pair a question with a command of another kind of answer.
// Both are given as functions, never as null pointers.
template <typename AnswerType>
struct AskingCommand {
    using Command = Reply(CalculatorState& state, AnswerType answer);
    constexpr AskingCommand(Question (&rowQuestion)(const Settings&), Command& rowCommand)
        : question(&rowQuestion), command(&rowCommand) {}

    QuestionFor question;
    Command* command;
};

// The kinds of answer, each read by its reader in entry/answer_readers.h: a number typed (digits and
// points), a setting's value as typed (which the command judges), a memory number from one key
// (noMemory for a key that names none).
using NumberCommand = AskingCommand<double>;
using SettingCommand = AskingCommand<const std::string&>;
using MemoryCommand = AskingCommand<int>;

// What a key of the command table runs.
using CommandAction = std::variant<PlainCommand, NumberCommand, SettingCommand, MemoryCommand>;
