#include "text/screen_text.h"

#include <gtest/gtest.h>

#include "text/cp437_unicode.h"

#include <clocale>
#include <cwchar>
#include <string>
#include <utility>
#include <string_view>

namespace {

// A screen that holds `codes` from column 1 of row 23 and blanks elsewhere.
ScreenGrid gridWithRow23(std::string_view codes) {
    // Rows and columns count from 0 here, so index 22 is row 23. At most 80 codes fit, and the
    // length is not checked.
    ScreenGrid grid{};
    for (std::size_t i = 0; i < codes.size(); ++i) grid[22][i].code = static_cast<std::uint8_t>(codes[i]);
    return grid;
}

std::string screenText(const ScreenGrid& grid, GlyphEncoding encoding) {
    std::string text;
    appendScreenText(grid, encoding, text);
    return text;
}

TEST(ScreenText, TwentyFiveLinesWithoutTrailingBlanks) {
    ScreenGrid grid = gridWithRow23("   \x10  ");
    grid[0][79].code = 'x';
    grid[24][0].background = cyan;  // colours are not written
    // Row 1 is full up to its x, 21 line ends stand for rows 2 to 22, and the marker's row and two
    // blank rows follow: 25 line ends in total.
    EXPECT_EQ(screenText(grid, GlyphEncoding::asciiStandIns),
              std::string(79, ' ') + "x\n" + std::string(21, '\n') + "   >\n\n\n");
}

TEST(ScreenText, GlyphsInUtf8OrAsAsciiStandIns) {
    struct Case {
        std::string_view codes;
        std::string_view utf8;
        std::string_view ascii;
    };
    const Case cases[] = {
        {"\x10" "5", "\u25BA5", ">5"},
        {" Press \x11\xD9", " Press \u25C4\u2518", " Press <-"},
        {"15.9\xE6H Z=50\xEA", "15.9\u00B5H Z=50\u03A9", "15.9uH Z=50O"},
        {"<\xA8>", "<\u00BF>", "<?>"},
        {"a\xFF", "a\u00A0", "a"},  // the no-break space is a blank only where it has no glyph
        {std::string_view("a\0", 2), "a", "a"},
        // DEL is no printable character: it shows as its picture, the house.
        {"~\x7f", "~\u2302", "~^"},
    };
    for (const Case& c : cases) {
        const ScreenGrid grid = gridWithRow23(c.codes);
        const std::string lines22(22, '\n');
        EXPECT_EQ(screenText(grid, GlyphEncoding::utf8), lines22 + std::string(c.utf8) + "\n\n\n") << c.ascii;
        EXPECT_EQ(screenText(grid, GlyphEncoding::asciiStandIns), lines22 + std::string(c.ascii) + "\n\n\n")
            << c.ascii;
    }
}

TEST(ScreenText, EncodingFollowsTheLocalesCharacterSet) {
    // The locale belongs to the whole process. This stops the test where C.UTF-8 is not installed;
    // otherwise it leaves "C" set.
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    EXPECT_EQ(localeGlyphEncoding(), GlyphEncoding::utf8);
    std::setlocale(LC_CTYPE, "C");
    EXPECT_EQ(localeGlyphEncoding(), GlyphEncoding::asciiStandIns);
}

}  // namespace

// Every code's UTF-8 text is one character, the code's glyph, as the C library decodes it.
TEST(ScreenText, EveryGlyphDecodesBackToItself) {
    ASSERT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    for (int code = 1; code < 256; ++code) {
        std::string text;
        appendGlyphText(std::string(1, static_cast<char>(code)), GlyphEncoding::utf8, text);
        std::mbstate_t state{};
        wchar_t decoded = 0;
        const std::size_t length = std::mbrtowc(&decoded, text.data(), text.size(), &state);
        EXPECT_EQ(length, text.size()) << code;
        EXPECT_EQ(static_cast<char32_t>(decoded), unicodeGlyph(static_cast<std::uint8_t>(code))) << code;
    }
    std::setlocale(LC_CTYPE, "C");
}

// A character of each length of UTF-8, the charts' braille and the box lines among them, and the last of
// Unicode, which no glyph of the code page needs.
TEST(ScreenText, AppendsEachLengthOfUtf8) {
    const std::pair<char32_t, std::string> cases[] = {
        {U'A', "A"}, {U'\u00B5', "\xC2\xB5"}, {U'\u2564', "\xE2\x95\xA4"}, {U'\u28FF', "\xE2\xA3\xBF"},
        {U'\U00010000', "\xF0\x90\x80\x80"}, {U'\U0001F4E1', "\xF0\x9F\x93\xA1"}, {U'\U0010FFFF', "\xF4\x8F\xBF\xBF"}};
    for (const auto& [character, bytes] : cases) {
        std::string text;
        appendUtf8(character, text);
        EXPECT_EQ(text, bytes) << static_cast<unsigned>(character);
    }
}
