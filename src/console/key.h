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

// The C0 controls and Delete: codes that are no character to show.
constexpr bool isControlCode(std::uint8_t code) { return code < 0x20 || code == keyCode::del; }

// The keys without a character that move the view of the register tape. Only a real terminal has them.
enum class NavigationKey : std::uint8_t { none, pageUp, pageDown, up, down, home, end };

// One key press: the code-page-437 code of the character typed, or the code of an editing key, or a
// navigation key (whose code is 0 and means nothing).
struct Key {
    std::uint8_t code = 0;
    NavigationKey navigation = NavigationKey::none;

    static const Key enter;
    static const Key escape;
    static const Key backspace;
    static const Key del;

    constexpr bool isNavigation() const { return navigation != NavigationKey::none; }
    // The key as a character of a code-page-437 text.
    constexpr char character() const { return static_cast<char>(code); }
    friend constexpr bool operator==(Key, Key) = default;
};

constexpr Key navigationKey(NavigationKey navigation) { return Key{0, navigation}; }

inline constexpr Key Key::enter{keyCode::enter};
inline constexpr Key Key::escape{keyCode::escape};
inline constexpr Key Key::backspace{keyCode::backspace};
inline constexpr Key Key::del{keyCode::del};
