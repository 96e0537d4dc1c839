#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "terminal/key_decoder.h"

// Turns what a terminal sends into calculator keys: typed characters through KeyDecoder, and the escape
// sequences behind Esc. A back-end feeds every byte it reads, every key that the terminal database
// recognised, and a pause whenever nothing more arrived within the wait that wait() asks for.
//
// Behind an Esc, within the same burst of input:
// - "[" starts a control sequence (cursor and function keys, bracketed-paste markers, mouse reports):
//   swallowed whole, and an X10 mouse report (Esc [ M and three bytes) with its three bytes;
// - "]", "P", "^", "_" and "X" start a control string (OSC, DCS, PM, APC, SOS: a terminal's replies to
//   questions such as its version, and the like): swallowed up to its end, ST (Esc \) or BEL. A string
//   that does not end is given up at a pause in the input or after maxControlStringLength bytes, and
//   what follows is typed again. An Esc other than ST inside it ends it and starts anew;
// - "O" starts a keypad or function key: the application keypad's digits, point, operators and Enter
//   are those keys (keypadKey), anything else is swallowed;
// - any other printable character makes an Alt combination, swallowed with its character, and so do
//   Backspace and Delete (Alt-Backspace);
// - any other control character, or nothing, leaves the Esc standing as the Esc key.
class TerminalInput {
public:
    // The most bytes of a control string swallowed before it is given up; far more than any reply.
    static constexpr int maxControlStringLength = 1024;

    // How long the back-end may wait for the next byte before it calls pause().
    enum class Wait {
        untilInput,      // nothing is held: wait as long as it takes
        escapeDelay,     // an incomplete character or sequence is held: wait at most the Esc delay
        arrivedOnly,     // an Esc is held: take only what has already arrived (the rest of its burst)
    };

    void feedByte(std::uint8_t byte, std::vector<std::uint8_t>& keys);

    // A key recognised by the terminal database; `key` is its calculator key, std::nullopt for a key
    // that has none (cursor and function keys). Behind an Esc it makes an Alt combination, and inside a
    // control string or a mouse report it is a part of it: swallowed.
    void feedRecognisedKey(std::optional<std::uint8_t> key, std::vector<std::uint8_t>& keys);

    // Nothing more arrived within wait(): gives up on what is held (an incomplete character becomes one
    // undecodable key per byte; an Esc stands on its own; an incomplete sequence is swallowed).
    void pause(std::vector<std::uint8_t>& keys);

    Wait wait() const;

private:
    enum class State {
        text,
        escape,
        controlSequence,
        keypadSequence,
        mouseReport,            // the three bytes behind Esc [ M
        controlString,
        controlStringEscape,    // an Esc inside a control string: ST, or the start of something new
    };

    void feedText(std::uint8_t byte, std::vector<std::uint8_t>& keys);
    void feedEscaped(std::uint8_t byte, std::vector<std::uint8_t>& keys);
    void feedSequence(std::uint8_t byte, std::vector<std::uint8_t>& keys);
    void swallowPart();
    void take(const std::vector<std::uint8_t>& decoded, std::vector<std::uint8_t>& keys);

    KeyDecoder decoder_;
    State state_ = State::text;
    bool sequenceHasParameters_ = false;
    bool swallowNextKey_ = false;  // an Alt combination whose character is still being decoded
    int bytesLeft_ = 0;            // of a mouse report or, at most, of a control string
};

// The key that the application keypad sends as Esc, "O" and `final` (Enter, 0 to 9, point, + - * /),
// or std::nullopt.
std::optional<std::uint8_t> keypadKey(char final);
