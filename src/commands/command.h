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

// No memory: the key pressed for a memory number was not 1 to 9.
constexpr int noMemory = 0;

// The answer to a command's question, of the kind the question asks for: a number, the answer typed for
// a setting, or a memory number (noMemory for a key that names none). A command without a question gets
// std::monostate.
using Answer = std::variant<std::monostate, double, std::string, int>;

// The answer does not do: the question is asked again, after the bell where `bell` says so.
struct AskAgain {
    bool bell;
};

using Reply = std::variant<CommandResult, AskAgain>;

// A command's question, made from the settings it shows.
using QuestionFor = Question (*)(const Settings& settings);

// A command of the key table.
using Command = Reply (*)(CalculatorState& state, const Answer& answer);
