#include "terminal/terminal_input.h"

#include <string_view>

#include "console/terminal.h"

namespace {

// ECMA-48: a control sequence is parameter bytes 0x30 to 0x3F, intermediate bytes 0x20 to 0x2F and
// one final byte 0x40 to 0x7E.
bool isParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }
bool isControl(std::uint8_t byte) { return byte < 0x20 || byte == keyCode::del; }

// The application keypad of the VT100 and its successors: Esc O and these finals for 0 to 9.
constexpr std::string_view keypadDigitFinals = "pqrstuvwxy";

// What follows Esc to start a control string: OSC, DCS, PM, APC and SOS. Each ends at ST (Esc and
// backslash) or, as xterm also takes it, BEL.
constexpr std::string_view controlStringIntroducers = "]P^_X";
constexpr std::uint8_t bell = 7;
constexpr std::uint8_t stringTerminatorFinal = '\\';

// Esc [ M with no parameter, then the button and the column and row plus 32, a byte each.
constexpr std::uint8_t x10MouseFinal = 'M';
constexpr int x10MouseReportBytes = 3;

}  // namespace

std::optional<std::uint8_t> keypadKey(char final) {
    if (const auto digit = keypadDigitFinals.find(final); digit != std::string_view::npos)
        return static_cast<std::uint8_t>('0' + digit);
    switch (final) {
        case 'M': return keyCode::enter;
        case 'n': return '.';
        case 'k': return '+';
        case 'm': return '-';
        case 'j': return '*';
        case 'o': return '/';
        default: return std::nullopt;
    }
}

void TerminalInput::take(const std::vector<std::uint8_t>& decoded, std::vector<std::uint8_t>& keys) {
    for (std::uint8_t key : decoded) {
        if (swallowNextKey_) {
            swallowNextKey_ = false;
            continue;
        }
        if (key == keyCode::escape) {
            state_ = State::escape;  // the decoder emits nothing after an Esc in the same byte
            continue;
        }
        keys.push_back(key);
    }
}

void TerminalInput::feedText(std::uint8_t byte, std::vector<std::uint8_t>& keys) {
    std::vector<std::uint8_t> decoded;
    decoder_.feed(byte, decoded);
    take(decoded, keys);
}

void TerminalInput::feedByte(std::uint8_t byte, std::vector<std::uint8_t>& keys) {
    switch (state_) {
        case State::text:
            feedText(byte, keys);
            return;
        case State::escape:
            feedEscaped(byte, keys);
            return;
        case State::controlSequence:
        case State::keypadSequence:
            feedSequence(byte, keys);
            return;
        case State::mouseReport:
            swallowPart();
            return;
        case State::controlString:
            if (byte == bell) state_ = State::text;
            else if (byte == keyCode::escape) state_ = State::controlStringEscape;
            else swallowPart();
            return;
        case State::controlStringEscape:
            if (byte == stringTerminatorFinal) {
                state_ = State::text;
                return;
            }
            feedEscaped(byte, keys);  // the string ends here, and the Esc starts what comes next
            return;
    }
}

void TerminalInput::feedEscaped(std::uint8_t byte, std::vector<std::uint8_t>& keys) {
    state_ = State::text;
    if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::controlSequence : State::keypadSequence;
        sequenceHasParameters_ = false;
    } else if (controlStringIntroducers.find(static_cast<char>(byte)) != std::string_view::npos) {
        state_ = State::controlString;
        bytesLeft_ = maxControlStringLength;
    } else if (byte == keyCode::backspace || byte == keyCode::del) {
        // Alt-Backspace: swallowed like any other Alt combination.
    } else if (isControl(byte)) {
        keys.push_back(keyCode::escape);  // Esc, then a key of its own (which may be another Esc)
        feedText(byte, keys);
    } else {
        swallowNextKey_ = true;  // Alt and a character, which may take more bytes to decode
        feedText(byte, keys);
    }
}

void TerminalInput::feedSequence(std::uint8_t byte, std::vector<std::uint8_t>& keys) {
    if (isParameterOrIntermediate(byte)) {
        sequenceHasParameters_ = true;
        return;
    }
    if (isFinal(byte)) {
        const State sequence = state_;
        state_ = State::text;
        if (sequenceHasParameters_) return;
        if (sequence == State::keypadSequence) {
            if (const auto key = keypadKey(static_cast<char>(byte))) keys.push_back(*key);
        } else if (byte == x10MouseFinal) {
            state_ = State::mouseReport;
            bytesLeft_ = x10MouseReportBytes;
        }
        return;
    }
    state_ = State::text;  // a broken sequence: what came of it is dropped, the byte counts
    feedText(byte, keys);
}

// One more byte of a mouse report or a control string; the last one it may have ends it.
void TerminalInput::swallowPart() {
    if (--bytesLeft_ == 0) state_ = State::text;
}

void TerminalInput::feedRecognisedKey(std::optional<std::uint8_t> key, std::vector<std::uint8_t>& keys) {
    if (state_ == State::controlStringEscape) state_ = State::controlString;
    if (state_ == State::mouseReport || state_ == State::controlString) {
        swallowPart();
        return;
    }
    const bool altCombination = state_ == State::escape;
    pause(keys);
    if (altCombination) keys.pop_back();  // the Esc that pause() let stand
    else if (key) keys.push_back(*key);
}

void TerminalInput::pause(std::vector<std::uint8_t>& keys) {
    if (state_ == State::escape) keys.push_back(keyCode::escape);
    state_ = State::text;
    std::vector<std::uint8_t> held;
    decoder_.flush(held);
    take(held, keys);
    swallowNextKey_ = false;
}

TerminalInput::Wait TerminalInput::wait() const {
    switch (state_) {
        case State::escape: return Wait::arrivedOnly;
        case State::controlSequence:
        case State::keypadSequence:
        case State::mouseReport:
        case State::controlString:
        case State::controlStringEscape: return Wait::escapeDelay;
        case State::text: break;
    }
    return decoder_.holdsPartialCharacter() ? Wait::escapeDelay : Wait::untilInput;
}
