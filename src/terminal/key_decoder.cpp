#include "terminal/key_decoder.h"

#include <climits>
#include <cstdlib>
#include <cstring>
#include <cwchar>

#include "text/cp437_unicode.h"
#include "console/terminal.h"

namespace {

constexpr char32_t lineFeed = 10;
constexpr char32_t carriageReturn = 13;

static_assert(MB_LEN_MAX <= 16);

}  // namespace

std::optional<std::uint8_t> keyForCharacter(char32_t character) {
    if (character == carriageReturn || character == lineFeed) return keyCode::enter;
    if (character == keyCode::del) return keyCode::backspace;
    return codeForTypedCharacter(character);
}

void KeyDecoder::feed(std::uint8_t byte, std::vector<std::uint8_t>& keys) {
    pending_[pendingLength_++] = byte;
    decodePending(keys);
}

// Decodes the held bytes from the front. Each attempt starts from the initial shift state, as every
// character is decoded on its own.
void KeyDecoder::decodePending(std::vector<std::uint8_t>& keys) {
    while (pendingLength_ > 0) {
        std::mbstate_t state{};
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, reinterpret_cast<const char*>(pending_),
                                                static_cast<std::size_t>(pendingLength_), &state);
        const bool incomplete = length == static_cast<std::size_t>(-2);
        if (incomplete && pendingLength_ < static_cast<int>(MB_CUR_MAX)) return;  // wait for the rest
        int used = 1;
        if (incomplete || length == static_cast<std::size_t>(-1)) {
            // The first byte cannot be decoded, or the bytes are too many for one character: resume behind it.
            keys.push_back(undecodableKey);
        } else {
            if (const auto key = keyForCharacter(static_cast<char32_t>(character))) keys.push_back(*key);
            if (length > 0) used = static_cast<int>(length);  // 0: the null character, one byte
        }
        pendingLength_ -= used;
        std::memmove(pending_, pending_ + used, static_cast<std::size_t>(pendingLength_));
    }
}

void KeyDecoder::flush(std::vector<std::uint8_t>& keys) {
    keys.insert(keys.end(), static_cast<std::size_t>(pendingLength_), undecodableKey);
    pendingLength_ = 0;
}
