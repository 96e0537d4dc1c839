#include "text/cp437_unicode.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace {

struct GlyphCase {
    std::uint8_t code;
    char32_t glyph;
    char standIn;
};

// The glyphs the calculator draws, a few control-code pictures and the ends of the table.
constexpr GlyphCase glyphCases[] = {
    {0, U' ', ' '},       {1, U'☺', 'o'},   {8, U'◘', '*'},   {13, U'♪', '*'},  {16, U'►', '>'},
    {17, U'◄', '<'},      {27, U'←', '<'},  {65, U'A', 'A'},  {127, U'⌂', '^'}, {128, U'Ç', 'C'},
    {196, U'─', '-'},     {217, U'┘', '-'}, {219, U'█', '#'}, {225, U'ß', 'B'}, {230, U'µ', 'u'},
    {234, U'Ω', 'O'},     {255, U'\u00A0', ' '},
};

TEST(Cp437Unicode, GlyphsAndAsciiStandIns) {
    for (const GlyphCase& c : glyphCases) {
        // The code is converted to int so that a failure prints its number instead of a raw
        // character.
        EXPECT_EQ(unicodeGlyph(c.code), c.glyph) << "code " << int(c.code);
        EXPECT_EQ(asciiStandIn(c.code), c.standIn) << "code " << int(c.code);
    }
}

TEST(Cp437Unicode, EveryGlyphTypedBackGivesItsCode) {
    // Code 0 shows as a blank, which is typed back as the blank, code 32.
    EXPECT_EQ(codeForTypedCharacter(unicodeGlyph(0)), 32);
    // The round trip also proves that no two of these codes share a glyph: 32 is the plain blank
    // and 255 the no-break space.
    for (int code = 1; code < 256; ++code)
        EXPECT_EQ(codeForTypedCharacter(unicodeGlyph(static_cast<std::uint8_t>(code))), code) << "code " << code;
}

TEST(Cp437Unicode, StandInsArePrintableAsciiAndAsciiStandsForItself) {
    for (int code = 0; code < 256; ++code) {
        const char standIn = asciiStandIn(static_cast<std::uint8_t>(code));
        EXPECT_TRUE(standIn >= ' ' && standIn <= '~') << "code " << code;
        if (code >= 32 && code < 127) {
            EXPECT_EQ(standIn, code);
        }
    }
}

TEST(Cp437Unicode, TypedCharacters) {
    struct TypedCase {
        char32_t typed;
        std::optional<std::uint8_t> code;
    };
    // A control key and its picture can lead to one code: carriage return gives 13, as the note
    // glyph does. Look-alike letters are folded together, and a character with no code gives
    // nullopt.
    const TypedCase cases[] = {
        {U'\r', 13},
        {U'\b', 8},
        {U'\x1b', 27},
        {U'k', 'k'},
        {U'µ', 230},
        {U'\u03BC', 230},  // Greek small mu
        {U'Ω', 234},
        {U'\u2126', 234},  // ohm sign
        {U'é', 130},
        {U'€', std::nullopt},
        {U'😀', std::nullopt},
    };
    for (const TypedCase& c : cases)
        EXPECT_EQ(codeForTypedCharacter(c.typed), c.code) << "U+" << std::hex << static_cast<std::uint32_t>(c.typed);
}

}  // namespace
