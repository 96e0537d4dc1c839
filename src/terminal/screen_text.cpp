#include "terminal/screen_text.h"

#include <langinfo.h>

#include <cstring>

#include "terminal/cp437_unicode.h"

namespace {

// Every glyph of the code page lies in the Basic Multilingual Plane: one to three bytes.
void appendUtf8(char32_t character, std::string& text) {
    const auto byte = [&text](char32_t bits) { text.push_back(static_cast<char>(bits)); };
    if (character < 0x80) {
        byte(character);
    } else if (character < 0x800) {
        byte(0xC0 | character >> 6);
        byte(0x80 | (character & 0x3F));
    } else {
        byte(0xE0 | character >> 12);
        byte(0x80 | (character >> 6 & 0x3F));
        byte(0x80 | (character & 0x3F));
    }
}

void appendGlyph(std::uint8_t code, GlyphEncoding encoding, std::string& text) {
    // Printable ASCII, most of every text, is itself in either encoding.
    if (code >= 0x20 && code < 0x7f)
        text.push_back(static_cast<char>(code));
    else if (encoding == GlyphEncoding::utf8)
        appendUtf8(unicodeGlyph(code), text);
    else
        text.push_back(asciiStandIn(code));
}

}  // namespace

GlyphEncoding localeGlyphEncoding() {
    return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0 ? GlyphEncoding::utf8 : GlyphEncoding::asciiStandIns;
}

void appendScreenText(const ScreenGrid& grid, GlyphEncoding encoding, std::string& text) {
    for (const auto& row : grid) {
        // Trimming stops here, so an all-blank row becomes a bare newline and earlier text keeps
        // its own blanks.
        const std::size_t rowStart = text.size();
        for (const Cell& cell : row) appendGlyph(cell.code, encoding, text);
        // No byte of a multi-byte UTF-8 character is a blank, so this removes blank cells only.
        std::size_t end = text.size();
        while (end > rowStart && text[end - 1] == ' ') --end;
        text.resize(end);
        text.push_back('\n');
    }
}

// Unlike appendScreenText, keeps trailing blanks and adds no newline.
void appendGlyphText(std::string_view codes, GlyphEncoding encoding, std::string& text) {
    for (const char code : codes) appendGlyph(static_cast<std::uint8_t>(code), encoding, text);
}
