#include "ui/key_script.h"

#include <cwchar>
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

class ScriptReader {
public:
    explicit ScriptReader(std::string_view script) : script_(script) {}

    std::variant<std::string, KeyScriptError> read() {
        while (position_ < script_.size()) {
            const char c = script_[position_];
            if (isLineEnd(c)) {
                endLine(c);
            } else if (isBlank(c)) {
                advance(1);
            } else if (c == '#' && atLineStart_) {
                skipComment();
            } else if (auto error = readWord()) {
                return *error;
            }
        }
        return std::move(keys_);
    }

private:
    void advance(std::size_t bytes) {
        position_ += bytes;
        ++column_;
    }

    void endLine(char c) {
        ++position_;
        // CR LF is one line end.
        if (c == '\r' && position_ < script_.size() && script_[position_] == '\n') ++position_;
        ++line_;
        column_ = 1;
        atLineStart_ = true;
    }

    void skipComment() {
        while (position_ < script_.size() && !isLineEnd(script_[position_])) ++position_;
    }

    // Checks the word character by character, then types it.
    std::optional<KeyScriptError> readWord() {
        atLineStart_ = false;
        const std::size_t start = position_;
        std::mbstate_t shift{};
        while (position_ < script_.size() && !isBlank(script_[position_]) && !isLineEnd(script_[position_])) {
            wchar_t character = 0;
            const std::size_t length =
                std::mbrtowc(&character, script_.data() + position_, script_.size() - position_, &shift);
            if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2))
                return error("a byte that is no character of the locale's character set");
            if (length == 0 || isControlCharacter(character)) return error("a control character");
            advance(length);
        }
        const std::string_view word = script_.substr(start, position_ - start);
        if (const auto key = namedKey(word))
            keys_ += *key;
        else
            keys_ += word;
        return std::nullopt;
    }

    KeyScriptError error(std::string reason) const { return {line_, column_, std::move(reason)}; }

    std::string_view script_;
    std::size_t position_ = 0;
    std::size_t line_ = 1;
    std::size_t column_ = 1;
    bool atLineStart_ = true;  // nothing but blanks yet on this line
    std::string keys_;
};

}  // namespace

std::variant<std::string, KeyScriptError> readKeyScript(std::string_view script) {
    return ScriptReader(script).read();
}
