/*
 * Decodes a name one multibyte character at a time under the current locale, copies what is
 * printable and escapes the bytes of the rest.
 */
#include "text/shown_name.h"

#include <cstdio>
#include <cwchar>
#include <cwctype>

namespace {

void appendEscaped(std::string_view bytes, std::string& text) {
    for (const char c : bytes) {
        // The cast keeps a byte above 0x7F from being sign-extended: 0x9B gives the four
        // characters \x9B, which fit the buffer with their end mark.
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\x%02X", static_cast<unsigned char>(c));
        text += escape;
    }
}

}  // namespace

std::string shownName(std::string_view name) {
    std::string text;
    while (!name.empty()) {
        // Each character starts from a fresh conversion state, because a failed or incomplete
        // decode leaves the old one unusable.
        std::mbstate_t state{};
        wchar_t character = 0;
        const std::size_t length = std::mbrtowc(&character, name.data(), name.size(), &state);
        if (length == static_cast<std::size_t>(-1) || length == static_cast<std::size_t>(-2)) {
            appendEscaped(name.substr(0, 1), text);  // no character: the byte alone, then on behind it
            name.remove_prefix(1);
            continue;
        }
        const std::size_t used = length == 0 ? 1 : length;  // 0: the null character, one byte
        const std::string_view bytes = name.substr(0, used);
        if (std::iswcntrl(static_cast<std::wint_t>(character)))
            appendEscaped(bytes, text);
        else
            text += bytes;
        name.remove_prefix(used);
    }
    return text;
}
