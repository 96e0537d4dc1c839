#pragma once

#include <climits>
#include <cstdint>
#include <optional>
#include <vector>

// Turns typed bytes into calculator keys, in the character encoding of the C library's locale
// (LC_CTYPE): the one decoder behind every back-end that reads bytes, so that a key means the same
// in a terminal and in batch input.
//
// A key is a code-page-437 code, as Terminal::waitForKey returns it: carriage return and line feed are
// Enter (13), delete is Backspace (8), every other character its code (codeForTypedCharacter). A
// character that the code page lacks yields no key. A byte that cannot start or continue a character
// of the encoding is one key of its own, undecodableKey, and decoding goes on with the next byte, so
// that no byte is ever lost and a bad byte never stops the input.
class KeyDecoder {
public:
    // The key that stands for one undecodable byte: the inverted question mark, which is no command.
    static constexpr std::uint8_t undecodableKey = 168;

    // Takes the next byte and appends to `keys` every key it completes: none while a multi-byte
    // character is still incomplete, one for a whole character, and one per byte given up on when the
    // byte shows the bytes held before it to be undecodable.
    void feed(std::uint8_t byte, std::vector<std::uint8_t>& keys);

    // True while the bytes of an incomplete character are held.
    bool holdsPartialCharacter() const { return pendingLength_ > 0; }

    // Gives up on an incomplete character (the input has paused or ended): one undecodableKey per byte
    // held, appended to `keys`.
    void flush(std::vector<std::uint8_t>& keys);

    // The one byte held of an incomplete character, if exactly one is held.
    std::optional<std::uint8_t> heldLeadByte() const {
        return pendingLength_ == 1 ? std::optional<std::uint8_t>(pending_[0]) : std::nullopt;
    }

    // Drops what is held of an incomplete character, which turned out to be no character to type.
    void discardHeld() { pendingLength_ = 0; }

private:
    void decodePending(std::vector<std::uint8_t>& keys);

    static constexpr int maximumCharacterLength = MB_LEN_MAX;  // the longest character of any locale
    unsigned char pending_[maximumCharacterLength] = {};
    int pendingLength_ = 0;
};

// The key for one decoded character, as KeyDecoder maps it; std::nullopt when the code page lacks it.
std::optional<std::uint8_t> keyForCharacter(char32_t character);
