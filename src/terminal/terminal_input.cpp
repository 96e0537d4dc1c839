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

}  // namespace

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

void TerminalInput::endSequence(std::uint8_t final, std::vector<Key>& keys) {
    const bool keypad = state_ == State::keypadSequence;
    state_ = State::text;
    if (parameterCount_ > longestParameters) return;  // no key of ours has so many
    const std::string_view parameters(parameters_, parameterCount_);
    const char last = static_cast<char>(final);
    const std::optional<Key> key = !keypad ? navigationSequenceKey(parameters, last)
                                   : parameters.empty() ? keypadKey(last)
                                                        : std::nullopt;  // a modified keypad key
    if (key) keys.push_back(*key);
}

void TerminalInput::feedByte(std::uint8_t byte, std::vector<Key>& keys) {
    switch (state_) {
        case State::text:
            feedText(byte, keys);
            return;
        case State::escape:
            state_ = State::text;
            if (byte == '[' || byte == 'O') {
                state_ = byte == '[' ? State::controlSequence : State::keypadSequence;
                parameterCount_ = 0;
            } else if (isControl(byte)) {
                keys.push_back(Key::escape);  // Esc, then a key of its own (which may be another Esc)
                feedText(byte, keys);
            } else {
                swallowNextKey_ = true;  // Alt and a character, which may take more bytes to decode
                feedText(byte, keys);
            }
            return;
        case State::controlSequence:
        case State::keypadSequence:
            if (isParameterOrIntermediate(byte)) {
                if (parameterCount_ < longestParameters) parameters_[parameterCount_] = static_cast<char>(byte);
                if (parameterCount_ <= longestParameters) ++parameterCount_;
                return;
            }
            if (isFinal(byte)) {
                endSequence(byte, keys);
                return;
            }
            state_ = State::text;  // a broken sequence: what came of it is dropped, the byte counts
            feedText(byte, keys);
            return;
    }
}

void TerminalInput::feedRecognisedKey(std::optional<Key> key, std::vector<Key>& keys) {
    const bool altCombination = state_ == State::escape;
    pause(keys);
    if (altCombination) keys.pop_back();  // the Esc that pause() let stand
    else if (key) keys.push_back(*key);
}

void TerminalInput::pause(std::vector<Key>& keys) {
    if (state_ == State::escape) keys.push_back(Key::escape);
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
        case State::keypadSequence: return Wait::escapeDelay;
        case State::text: break;
    }
    return decoder_.holdsPartialCharacter() ? Wait::escapeDelay : Wait::untilInput;
}
