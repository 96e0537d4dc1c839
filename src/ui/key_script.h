#pragma once

#include <cstddef>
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

// The bytes a user would type for the script, as the raw batch input takes them (Enter is CR, Esc is
// ESC, Backspace is DEL), or where the first word stands that cannot be typed.
std::variant<std::string, KeyScriptError> readKeyScript(std::string_view script);
