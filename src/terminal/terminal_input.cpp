#include "terminal/terminal_input.h"

#include <langinfo.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

#include "console/terminal.h"

namespace {

// ECMA-48: a control sequence is parameter bytes 0x30 to 0x3F, intermediate bytes 0x20 to 0x2F and
// one final byte 0x40 to 0x7E.
bool isParameterOrIntermediate(std::uint8_t byte) { return byte >= 0x20 && byte <= 0x3F; }
bool isFinal(std::uint8_t byte) { return byte >= 0x40 && byte <= 0x7E; }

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

// The cursor keys as the VT100 sends them, after Esc "[" or, in application mode, Esc "O".
std::optional<Key> cursorKey(char final) {
    switch (final) {
        case 'A': return navigationKey(NavigationKey::up);
        case 'B': return navigationKey(NavigationKey::down);
        case 'H': return navigationKey(NavigationKey::home);
        case 'F': return navigationKey(NavigationKey::end);
        default: return std::nullopt;
    }
}

// The first byte of UTF-8's C1 controls, U+0080 to U+009F, whose second byte is 0x80 to 0x9F.
constexpr std::uint8_t c1Lead = 0xC2;
bool isC1(std::uint8_t byte) { return byte >= 0x80 && byte <= 0x9F; }
// The first byte of a two-byte UTF-8 character, as mode 1005 sends the larger coordinates.
bool isTwoByteLead(std::uint8_t byte) { return byte >= 0xC2 && byte <= 0xDF; }
bool isContinuation(std::uint8_t byte) { return (byte & 0xC0) == 0x80; }

}  // namespace

TerminalInput::TerminalInput()
    : utf8_(std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0), singleByte_(MB_CUR_MAX == 1) {}

std::optional<Key> keypadKey(char final) {
    if (const auto digit = keypadDigitFinals.find(final); digit != std::string_view::npos)
        return Key{static_cast<std::uint8_t>('0' + digit)};
    switch (final) {
        case 'M': return Key::enter;
        case 'n': return Key{'.'};
        case 'k': return Key{'+'};
        case 'm': return Key{'-'};
        case 'j': return Key{'*'};
        case 'o': return Key{'/'};
        default: return cursorKey(final);
    }
}

std::optional<Key> navigationSequenceKey(std::string_view parameters, char final) {
    if (parameters.empty()) return cursorKey(final);
    if (final != '~') return std::nullopt;
    // The editing keypad of the VT220 (5 and 6) and the Home and End of rxvt (7, 8) and of the Linux
    // console (1, 4).
    if (parameters == "5") return navigationKey(NavigationKey::pageUp);
    if (parameters == "6") return navigationKey(NavigationKey::pageDown);
    if (parameters == "1" || parameters == "7") return navigationKey(NavigationKey::home);
    if (parameters == "4" || parameters == "8") return navigationKey(NavigationKey::end);
    return std::nullopt;
}

void TerminalInput::take(const std::vector<std::uint8_t>& decoded, std::vector<Key>& keys) {
    for (std::uint8_t key : decoded) {
        if (swallowNextKey_) {
            swallowNextKey_ = false;
            continue;
        }
        if (key == keyCode::escape) {
            state_ = State::escape;  // the decoder emits nothing after an Esc in the same byte
            continue;
        }
        keys.push_back(Key{key});
    }
}

void TerminalInput::feedText(std::uint8_t byte, std::vector<Key>& keys) {
    std::vector<std::uint8_t> decoded;
    decoder_.feed(byte, decoded);
    take(decoded, keys);
}

void TerminalInput::feedByte(std::uint8_t byte, std::vector<Key>& keys) {
    if (state_ == State::mouseReport) {
        feedMouseReport(byte, keys);
        return;
    }
    // A C1 control: one byte in a single-byte character set; in UTF-8 the byte behind a C2, which the
    // decoder holds in text and heldLead_ notes elsewhere.
    const bool afterLead = heldLead_ || (state_ == State::text && decoder_.heldLeadByte() == c1Lead);
    if (isC1(byte) && (singleByte_ || (utf8_ && afterLead))) {
        heldLead_ = false;
        if (state_ == State::text) decoder_.discardHeld();
        feedC1(static_cast<std::uint8_t>(byte - 0x40), keys);
        return;
    }
    if (heldLead_) {
        heldLead_ = false;
        feedInState(c1Lead, keys);  // no C1 control after all
    }
    if (utf8_ && byte == c1Lead && state_ != State::text) {
        heldLead_ = true;  // perhaps a C1 control, as the next byte tells
        return;
    }
    feedInState(byte, keys);
}

// The C1 control whose 7-bit form is Esc and `final`: its Esc ends what stood, as an Esc there does
// (an Esc held alone stands as the Esc key; a sequence is dropped; a control string ends).
void TerminalInput::feedC1(std::uint8_t final, std::vector<Key>& keys) {
    if (state_ == State::escape) keys.push_back(Key::escape);
    if (state_ == State::controlString || state_ == State::controlStringEscape) {
        state_ = State::controlStringEscape;
        feedInState(final, keys);
        return;
    }
    if (state_ == State::text) pause(keys);  // what the decoder held before the control stands as typed
    feedEscaped(final, keys);
}

void TerminalInput::feedInState(std::uint8_t byte, std::vector<Key>& keys) {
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
            feedMouseReport(byte, keys);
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

// A byte of a mouse report: three parts, each a byte or, in UTF-8, a character of two bytes.
void TerminalInput::feedMouseReport(std::uint8_t byte, std::vector<Key>& keys) {
    if (heldLead_) {
        heldLead_ = false;
        swallowPart();  // the lead byte's part, whether or not this byte belongs to it
        if (isContinuation(byte)) return;
        if (state_ != State::mouseReport) {
            feedByte(byte, keys);  // the report ended with the lead byte; this one follows it
            return;
        }
    }
    if (utf8_ && isTwoByteLead(byte)) {
        heldLead_ = true;
        return;
    }
    swallowPart();
}

void TerminalInput::feedEscaped(std::uint8_t byte, std::vector<Key>& keys) {
    state_ = State::text;
    if (byte == '[' || byte == 'O') {
        state_ = byte == '[' ? State::controlSequence : State::keypadSequence;
        parameterCount_ = 0;
    } else if (controlStringIntroducers.find(static_cast<char>(byte)) != std::string_view::npos) {
        state_ = State::controlString;
        bytesLeft_ = maxControlStringLength;
    } else if (byte == keyCode::backspace || byte == keyCode::del) {
        // Alt-Backspace: swallowed like any other Alt combination.
    } else if (isControlCode(byte)) {
        keys.push_back(Key::escape);  // Esc, then a key of its own (which may be another Esc)
        feedText(byte, keys);
    } else {
        swallowNextKey_ = true;  // Alt and a character, which may take more bytes to decode
        feedText(byte, keys);
    }
}

void TerminalInput::feedSequence(std::uint8_t byte, std::vector<Key>& keys) {
    if (isParameterOrIntermediate(byte)) {
        if (parameterCount_ < longestParameters) parameters_[parameterCount_] = static_cast<char>(byte);
        if (parameterCount_ <= longestParameters) ++parameterCount_;
        return;
    }
    if (isFinal(byte)) {
        const State sequence = state_;
        state_ = State::text;
        if (parameterCount_ > longestParameters) return;  // no key of ours has so many
        const std::string_view parameters(parameters_, parameterCount_);
        const char final = static_cast<char>(byte);
        if (sequence == State::keypadSequence) {
            // A keypad key with parameters is a modified one: swallowed.
            if (const auto key = parameters.empty() ? keypadKey(final) : std::nullopt) keys.push_back(*key);
        } else if (const auto key = navigationSequenceKey(parameters, final)) {
            keys.push_back(*key);
        } else if (parameters.empty() && byte == x10MouseFinal) {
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

void TerminalInput::feedRecognisedKey(std::optional<Key> key, std::vector<Key>& keys) {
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

void TerminalInput::pause(std::vector<Key>& keys) {
    if (state_ == State::escape) keys.push_back(Key::escape);
    heldLead_ = false;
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
