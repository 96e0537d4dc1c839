#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "console/key.h"
#include "terminal/key_decoder.h"

// Turns what a terminal sends into calculator keys: typed characters through KeyDecoder, and the escape
// sequences behind Esc. A back-end feeds every byte it reads, every key that the terminal database
// recognised, and a pause whenever nothing more arrived within the wait that wait() asks for.
//
// Behind an Esc, within the same burst of input:
// - "[" starts a control sequence (cursor and function keys, bracketed-paste markers, mouse reports):
//   PgUp, PgDn, Up, Down, Home and End without a modifier are those navigation keys
//   (navigationSequenceKey); anything else is swallowed whole, and an X10 mouse report (Esc [ M and
//   three bytes) with its three bytes;
// - "]", "P", "^", "_" and "X" start a control string (OSC, DCS, PM, APC, SOS: a terminal's replies to
//   questions such as its version, and the like): swallowed up to its end, ST (Esc \) or BEL. A string
//   that does not end is given up at a pause in the input or after maxControlStringLength bytes, and
//   what follows is typed again. An Esc other than ST inside it ends it and starts anew;
// - "O" starts a keypad or function key: the application keypad's digits, point, operators and Enter
//   are those keys, Up, Down, Home and End in application mode those navigation keys (keypadKey);
//   anything else is swallowed;
// - any other printable character makes an Alt combination, swallowed with its character, and so do
//   Backspace and Delete (Alt-Backspace);
// - any other control character, or nothing, leaves the Esc standing as the Esc key.
// A C1 control sent in 8 bits (a byte 0x80 to 0x9F in a single-byte character set, the character U+0080
// to U+009F in UTF-8) is taken as its 7-bit form, Esc and the byte 0x40 below it: CSI as Esc "[", OSC
// as Esc "]", ST as Esc "\", and so on. In UTF-8 the three bytes of a mouse report may be characters of
// two bytes each (xterm's mode 1005), which are swallowed whole.
class TerminalInput {
public:
    // Reads the character set of the C library's locale (LC_CTYPE) as it is now.
    TerminalInput();

    // The most bytes of a control string swallowed before it is given up; far more than any reply.
    static constexpr int maxControlStringLength = 1024;

    // How long the back-end may wait for the next byte before it calls pause().
    enum class Wait {
        untilInput,      // nothing is held: wait as long as it takes
        escapeDelay,     // an incomplete character or sequence is held: wait at most the Esc delay
        arrivedOnly,     // an Esc is held: take only what has already arrived (the rest of its burst)
    };

    void feedByte(std::uint8_t byte, std::vector<Key>& keys);

    // A key recognised by the terminal database; `key` is its calculator key, std::nullopt for a key
    // that has none (function keys and the like). Behind an Esc it makes an Alt combination, and inside
    // a control string or a mouse report it is a part of it: swallowed.
    void feedRecognisedKey(std::optional<Key> key, std::vector<Key>& keys);

    // Nothing more arrived within wait(): gives up on what is held (an incomplete character becomes one
    // undecodable key per byte; an Esc stands on its own; an incomplete sequence is swallowed).
    void pause(std::vector<Key>& keys);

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

    void feedC1(std::uint8_t final, std::vector<Key>& keys);
    void feedInState(std::uint8_t byte, std::vector<Key>& keys);
    void feedMouseReport(std::uint8_t byte, std::vector<Key>& keys);
    void feedText(std::uint8_t byte, std::vector<Key>& keys);
    void feedEscaped(std::uint8_t byte, std::vector<Key>& keys);
    void feedSequence(std::uint8_t byte, std::vector<Key>& keys);
    void swallowPart();
    void take(const std::vector<std::uint8_t>& decoded, std::vector<Key>& keys);

    // Enough for the parameters of every key that the input takes; a longer sequence is no such key.
    static constexpr std::size_t longestParameters = 4;

    KeyDecoder decoder_;
    State state_ = State::text;
    char parameters_[longestParameters] = {};  // of the sequence being read, as far as they fit
    std::size_t parameterCount_ = 0;           // how many it has had, counted up to one beyond what fits
    bool swallowNextKey_ = false;  // an Alt combination whose character is still being decoded
    int bytesLeft_ = 0;            // of a mouse report or, at most, of a control string
    bool utf8_;                    // the locale's character set is UTF-8
    bool singleByte_;              // every character of the locale's character set is one byte
    // Outside text, in UTF-8: a lead byte held until the next byte tells what it starts (C2 of a C1
    // control, or the first byte of a mouse report's two-byte part).
    bool heldLead_ = false;
};

// The key that the application keypad and cursor keys send as Esc, "O" and `final` (Enter, 0 to 9,
// point, + - * /, Up, Down, Home, End), or std::nullopt.
std::optional<Key> keypadKey(char final);

// The navigation key that a control sequence Esc "[" `parameters` `final` stands for (as "5~" for PgUp
// or "A" for Up), or std::nullopt.
std::optional<Key> navigationSequenceKey(std::string_view parameters, char final);
