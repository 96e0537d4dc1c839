#include "batch/key_script.h"

#include <optional>

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
// A file may end its lines with LF or CR LF (or a lone CR): each is only a separator.
bool isLineEnd(char c) { return c == '\n' || c == '\r'; }

// The key a name stands for, as the byte the raw batch input reads for it.
std::optional<char> namedKey(std::string_view word) {
    if (word == "Enter") return '\r';
    if (word == "Esc") return '\x1b';
    if (word == "Backspace") return '\x7f';
    if (word == "Space") return ' ';
    return std::nullopt;
}

// C0 and C1 controls and DEL: keys that the notation has names for, or that no user types as text.
bool isControlCharacter(wchar_t character) {
    return character < 0x20 || (character >= 0x7f && character < 0xa0);
}

}  // namespace

bool KeyScriptReader::feed(std::string_view bytes) {
    for (const char c : bytes) {
        if (error_) return false;
        if (bytesRead_++ == keyScriptLimit) {
            fail("the script is longer than 64 MiB, the most a script may hold");
            return false;
        }
        take(c);
    }
    return !error_;
}

void KeyScriptReader::take(char c) {
    const bool crLf = afterCarriageReturn_ && c == '\n';  // CR LF is one line end
    afterCarriageReturn_ = c == '\r';
    if (crLf) return;
    if (inCharacter_) {
        addToCharacter(c);
    } else if (isLineEnd(c)) {
        endWord();
        ++line_;
        column_ = 1;
        atLineStart_ = true;
        inComment_ = false;
    } else if (inComment_) {
        // skipped to the line end
    } else if (isBlank(c)) {
        endWord();
        ++column_;
    } else if (c == '#' && atLineStart_) {
        inComment_ = true;
    } else {
        atLineStart_ = false;
        addToCharacter(c);
    }
}

// Checks the word character by character as its bytes come.
void KeyScriptReader::addToCharacter(char c) {
    wchar_t character = 0;
    const std::size_t length = std::mbrtowc(&character, &c, 1, &shift_);
    word_ += c;
    inCharacter_ = length == static_cast<std::size_t>(-2);
    if (inCharacter_) return;
    if (length == static_cast<std::size_t>(-1))
        fail("a byte that is no character of the locale's character set");
    else if (length == 0 || isControlCharacter(character))
        fail("a control character");
    else
        ++column_;
}

void KeyScriptReader::endWord() {
    if (word_.empty()) return;
    if (const auto key = namedKey(word_))
        keys_ += *key;
    else
        keys_ += word_;
    word_.clear();
}

void KeyScriptReader::fail(std::string reason) { error_ = KeyScriptError{line_, column_, std::move(reason)}; }

std::variant<std::string, KeyScriptError> KeyScriptReader::finish() {
    if (!error_ && inCharacter_) fail("a byte that is no character of the locale's character set");
    if (error_) return *error_;
    endWord();
    return std::move(keys_);
}

std::variant<std::string, KeyScriptError> readKeyScript(std::string_view script) {
    KeyScriptReader reader;
    reader.feed(script);
    return reader.finish();
}
