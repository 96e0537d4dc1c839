#include "text/cp437_unicode.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

constexpr std::uint8_t microCode = 230;
constexpr std::uint8_t omegaCode = 234;
constexpr char32_t greekSmallMu = U'\u03BC';
constexpr char32_t ohmSign = U'\u2126';

// The glyphs of codes 0 to 31, 127 and 128 to 255 as shown on the PC's text screen.
constexpr std::u32string_view controlPictures = U" ☺☻♥♦♣♠•◘○◙♂♀♪♫☼►◄↕‼¶§▬↨↑↓→←∟↔▲▼";
constexpr char32_t housePicture = U'⌂';  // code 127
constexpr std::u32string_view upperHalf =
    U"ÇüéâäàåçêëèïîìÄÅ"
    U"ÉæÆôöòûùÿÖÜ¢£¥₧ƒ"
    U"áíóúñÑªº¿⌐¬½¼¡«»"
    U"░▒▓│┤╡╢╖╕╣║╗╝╜╛┐"
    U"└┴┬├─┼╞╟╚╔╩╦╠═╬╧"
    U"╨╤╥╙╘╒╓╫╪┘┌█▄▌▐▀"
    U"αßΓπΣσµτΦΘΩδ∞φε∩"
    U"≡±≥≤⌠⌡÷≈°∙·√ⁿ²■\u00A0";  // 255 is the no-break space

// ASCII stand-ins in the same order. Code 217 follows 17 in the drawn Enter key, so it reads as the
// arrow's tail ("<-") rather than as a box corner.
constexpr std::string_view controlStandIns = " oo******oo*****><|!PS-|^v><L-^v";
constexpr char houseStandIn = '^';
constexpr std::string_view upperHalfStandIns =
    "CueaaaaceeeiiiAA"
    "EaAooouuyOUcLYPf"
    "aiounNao?--%%!<>"
    "###|++++++|+++++"
    "++++-++++++++=++"
    "+++++++++-+#####"
    "aBGpSsutFTOd8fen"
    "=+><()/~o..vn2# ";

// These views count code points, not bytes, so a character lost from or added to a literal stops
// the build instead of shifting every code behind it.
static_assert(controlPictures.size() == 32 && upperHalf.size() == 128);
static_assert(controlStandIns.size() == 32 && upperHalfStandIns.size() == 128);

constexpr std::array<char32_t, 256> buildGlyphTable() {
    std::array<char32_t, 256> table{};
    for (int code = 0; code < 256; ++code) {
        if (code < 32)
            table[code] = controlPictures[code];
        else if (code < 127)
            table[code] = static_cast<char32_t>(code);
        else if (code == 127)
            table[code] = housePicture;
        else
            table[code] = upperHalf[code - 128];
    }
    return table;
}

constexpr std::array<char32_t, 256> glyphTable = buildGlyphTable();

}  // namespace

char32_t unicodeGlyph(std::uint8_t code) { return glyphTable[code]; }

char asciiStandIn(std::uint8_t code) {
    if (code < 32) return controlStandIns[code];
    if (code < 127) return static_cast<char>(code);
    if (code == 127) return houseStandIn;
    return upperHalfStandIns[code - 128];
}

std::optional<std::uint8_t> codeForTypedCharacter(char32_t character) {
    // Returning here keeps a typed space at 32: the search would stop at code 0, whose glyph is
    // also a blank.
    if (character < 128) return static_cast<std::uint8_t>(character);
    if (character == greekSmallMu) return microCode;
    if (character == ohmSign) return omegaCode;
    const auto* found = std::find(glyphTable.begin(), glyphTable.end(), character);
    if (found == glyphTable.end()) return std::nullopt;
    // The position found is the code itself, at most 255, so the cast loses nothing: é, at index 2
    // of the upper half, gives 130.
    return static_cast<std::uint8_t>(found - glyphTable.begin());
}
