// Arbitrary typed lines through the R-X entry parser and the dialogs' answer reader, typed on the scripted
// console as a user types them: editing keys, control codes, characters of the code page above 127 and lines
// too long for the row included.
//
// Input: a byte that picks the reader (even: an entry at the session's prompt, odd: a dialog's answer line)
// and shapes its start, then for an
// entry 8 bytes of frequency; the rest are the bytes typed, as a terminal in a UTF-8 locale delivers them
// (support/keys_as_typed.h: decoded as the real terminal decodes them, a NUL byte for a pause).

#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "console/console.h"
#include "console/line_editor.h"
#include "entry/typed_input.h"
#include "support/keys_as_typed.h"
#include "support/watched_session.h"
#include "terminal/scripted_terminal.h"

namespace {

// 9.99999E11 in single precision: no entry stores a resistance or reactance above it.
constexpr double entryLimit = 9.99999e11f;

[[noreturn]] void fail(const char* what, const CalculatorState& state) {
    std::fprintf(stderr, "%s\n  %s\n  %s\n  %s\n  frequency %.17g\n", what, watched::describe("X", state.x).c_str(),
                 watched::describe("Y", state.y).c_str(), watched::describe("work", state.work).c_str(),
                 state.settings.frequency);
    std::abort();
}

[[noreturn]] void failAnswer(const char* what, const std::string& answer) {
    std::fprintf(stderr, "%s: '%s'\n", what, answer.c_str());
    std::abort();
}

// The same bits in both values (so -0 is not 0) and the same form.
bool sameRegister(const ImpedanceRegister& a, const ImpedanceRegister& b) {
    const auto sameBits = [](double u, double v) { return std::memcmp(&u, &v, sizeof u) == 0; };
    return sameBits(a.resistance, b.resistance) && sameBits(a.reactance, b.reactance) && a.form == b.form;
}

// A small scroll-back, which is not what this target is after: an input does not pay for the 1.2 MB of
// the program's.
constexpr std::size_t tapeRowsToKeep = 2 * scrollingRows;

std::string rowOfCursor(const Console& console) {
    std::string text;
    for (int column = 1; column <= screenColumns; ++column)
        text.push_back(static_cast<char>(console.charAt(console.cursorRow(), column)));
    return text;
}

void fuzzEntry(std::uint8_t shape, const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(double)) return;
    ScriptedTerminal terminal;
    Console console{terminal, tapeRowsToKeep};
    Session session{console, Opening::commandPrompt};
    CalculatorState& state = session.state();

    // Any frequency the F dialog can leave, 0 and subnormals included, and beyond.
    double frequency;
    std::memcpy(&frequency, data, sizeof frequency);
    state.settings.frequency = std::isfinite(frequency) ? std::fabs(frequency) : 1e8;
    state.x = {50, 25, Form::series};
    state.y = {75, -100, Form::parallel};
    const ImpedanceRegister oldX = state.x;
    const ImpedanceRegister oldY = state.y;

    // The keys of the line, up to its Enter, or with one when they run out.
    std::vector<Outcome> outcomes;
    const auto press = [&](Key key) {
        for (const Outcome& outcome : session.press(key))
            if (!isScreenOnly(outcome)) outcomes.push_back(outcome);
    };
    press(Key{static_cast<std::uint8_t>("0123456789."[(shape >> 1) % 11])});
    const auto* typed = reinterpret_cast<const char*>(data + sizeof frequency);
    for (const Key key : keysAsTyped(std::string_view(typed, size - sizeof frequency))) {
        if (session.waiting() != Waiting::restOfEntry) break;
        press(key);
    }
    if (session.waiting() == Waiting::restOfEntry) press(Key::enter);

    for (const auto* r : {&state.x, &state.y, &state.work})
        if (!std::isfinite(r->resistance) || !std::isfinite(r->reactance)) fail("a register is not finite", state);
    if (outcomes.empty()) fail("the line ended without an outcome", state);
    if (std::holds_alternative<TapeBlock>(outcomes.front())) {
        if (outcomes.size() != 1) fail("accepted with a message", state);
        // The tape block that follows shows X with its tiny values as 0, and keeps them so.
        CalculatorState pushed;
        pushed.x = state.work;
        clampTinyValues(pushed);
        if (!sameRegister(state.y, oldX) || !sameRegister(state.x, pushed.x)) fail("accepted but not pushed", state);
        if (state.x.form != Form::series && state.x.form != Form::parallel) fail("accepted without a form", state);
        if (!(state.x.resistance >= 0 && state.x.resistance <= entryLimit) || std::signbit(state.x.resistance))
            fail("accepted a resistance out of range", state);
        if (!(state.x.reactance <= entryLimit)) fail("accepted a reactance above the limit", state);
        if (session.waiting() != Waiting::commandKey) fail("not back at the prompt", state);
    } else {
        if (!sameRegister(state.x, oldX) || !sameRegister(state.y, oldY)) fail("refused but X or Y changed", state);
        if (outcomes.size() != 1) fail("refused without one message", state);
        const auto* message = std::get_if<Message>(&outcomes.front());
        if (!message || message->kind != Message::Kind::error) fail("refused without an error", state);
        const std::string& m = message->text;
        if (m != "Incorrect R-X format" && m != "Resistance too large" && m != "Reactance too large")
            fail("refused with an unknown message", state);
        if (session.waiting() != Waiting::keyAfterOutcome) fail("the refusal does not wait", state);
        session.press(Key::enter);
        if (console.grid()[screenRows - 1] != watched::statusLineRow(state.settings))
            fail("no status line after the refusal", state);
    }
}

// The answer lines of a dialog on the message line: the question's label and prompt, the line typed
// behind them, and the one answer it holds.
void fuzzAnswer(std::uint8_t shape, const std::uint8_t* data, std::size_t size) {
    static const char* const prompts[] = {"", "Hz]  : ", "]  : ", "  : ", "Multiply X by  : "};
    ScriptedTerminal terminal;
    Console console{terminal, tapeRowsToKeep};
    const auto ask = [&] {
        // A dialog's label before the prompt, of any length up to most of the row.
        console.moveTo(25, 1);
        console.setColor(black, cyan);
        console.writeText(std::string((shape >> 1) % 64, 'L'));
        console.writeText(prompts[(shape >> 1) % 5]);
        return LineEditor(console);
    };
    LineEditor line = ask();
    for (const Key key : keysAsTyped(std::string_view(reinterpret_cast<const char*>(data), size))) {
        if (key.isNavigation() || line.press(console, key.code) != LineEditor::Pressed::ended) continue;
        if (const std::optional<std::string> answer = takeAnswer(line.text())) {
            const bool quotedOnly = answer->find(',') != std::string::npos ||
                                    (!answer->empty() && (answer->front() == ' ' || answer->back() == ' '));
            if (quotedOnly && answer->find('"') != std::string::npos) failAnswer("not one answer", *answer);
            for (char c : *answer)
                if (isControlCode(static_cast<std::uint8_t>(c))) failAnswer("a control code in the answer", *answer);
            if (rowOfCursor(console).find(*answer) == std::string::npos)
                failAnswer("the answer is not on the screen", *answer);
        }
        line = ask();
    }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    if (data[0] & 1)
        fuzzAnswer(data[0], data + 1, size - 1);
    else
        fuzzEntry(data[0], data + 1, size - 1);
    return 0;
}
