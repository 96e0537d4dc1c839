#pragma once

#include <cstdint>

// The codes that the terminal back-ends deliver for the editing keys: the ASCII control codes that
// terminals send for them.
namespace keyCode {
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t escape = 27;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t del = 127;  // Delete, which many terminals send for Backspace
}  // namespace keyCode

// One key press: the code-page-437 code of the character typed, or the code of an editing key.
struct Key {
    std::uint8_t code = 0;

    static const Key enter;
    static const Key escape;
    static const Key backspace;
    static const Key del;

    // The key as a character of a code-page-437 text.
    constexpr char character() const { return static_cast<char>(code); }
    friend constexpr bool operator==(Key, Key) = default;
};

inline constexpr Key Key::enter{keyCode::enter};
inline constexpr Key Key::escape{keyCode::escape};
inline constexpr Key Key::backspace{keyCode::backspace};
inline constexpr Key Key::del{keyCode::del};
