#pragma once

#include <cstddef>
#include <cwchar>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// A key script: the keys of a batch run written as the manual writes them, "F 100M Enter V 0.66 Enter".
// Words are separated by blanks (spaces and tabs) and line ends; each word is typed as its characters,
// except the four names Enter, Esc, Backspace and Space, which stand for those keys. A line whose first
// non-blank is "#" is a comment. Characters are read in the encoding of the C library's locale
// (LC_CTYPE), as the raw batch input is.

// Where a script cannot be typed: a control character, or a byte that is no character of the locale.
struct KeyScriptError {
    std::size_t line;    // counted from 1
    std::size_t column;  // counted from 1, in characters
    std::string reason;
};

// The most bytes a script may hold: far more than any session types, and a bound on what a script
// that never ends (a pipe from `yes`) can take of memory.
inline constexpr std::size_t keyScriptLimit = 64 * 1024 * 1024;

// Reads a script as its bytes come, so that a word that cannot be typed, or a script past the limit,
// ends the reading at once.
class KeyScriptReader {
public:
    // Takes the next bytes of the script; false once the script is refused (finish() says where).
    bool feed(std::string_view bytes);

    // After the last bytes: the bytes a user would type for the script, as the raw batch input takes
    // them (Enter is CR, Esc is ESC, Backspace is DEL), or where the first word stands that cannot be
    // typed.
    std::variant<std::string, KeyScriptError> finish();

private:
    void take(char c);
    void addToCharacter(char c);
    void endWord();
    void fail(std::string reason);

    std::size_t bytesRead_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
    bool atLineStart_ = true;  // nothing but blanks yet on this line
    bool inComment_ = false;
    bool afterCarriageReturn_ = false;
    bool inCharacter_ = false;  // the bytes of a character have begun to come
    std::mbstate_t shift_{};
    std::string word_;
    std::string keys_;
    std::optional<KeyScriptError> error_;
};

// The whole script at once, as KeyScriptReader reads it.
std::variant<std::string, KeyScriptError> readKeyScript(std::string_view script);
