#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Runs the decoder over `bytes` in the given locale, then flushes it as at the end of the input.
std::vector<std::uint8_t> decode(const char* locale, std::string_view bytes, bool flushAtEnd = true) {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::setlocale(LC_CTYPE, locale), nullptr) << locale;
    KeyDecoder decoder;
    std::vector<std::uint8_t> keys;
    for (char byte : bytes) decoder.feed(static_cast<std::uint8_t>(byte), keys);
    if (flushAtEnd) decoder.flush(keys);
    std::setlocale(LC_CTYPE, previous.c_str());
    return keys;
}

constexpr std::uint8_t bad = KeyDecoder::undecodableKey;

struct DecodeCase {
    const char* locale;
    std::string_view bytes;
    std::vector<std::uint8_t> keys;
};

TEST(KeyDecoder, BytesBecomeKeys) {
    const DecodeCase cases[] = {
        {"C.UTF-8", "50+j25\r", {'5', '0', '+', 'j', '2', '5', 13}},
        {"C.UTF-8", "\n\x7f\b\x1b", {13, 8, 8, 27}},
        {"C.UTF-8", std::string_view("\0", 1), {0}},
        {"C.UTF-8", "1\xc2\xb5" "F", {'1', 230, 'F'}},           // micro sign
        {"C.UTF-8", "\xce\xbc\xe2\x84\xa6", {230, 234}},        // Greek mu, ohm sign
        {"C.UTF-8", "\xe2\x82\xac" "a", {'a'}},                   // euro sign: not in the code page
        {"C.UTF-8", "\xff" "a", {bad, 'a'}},
        {"C.UTF-8", "\x80\x80", {bad, bad}},
        {"C.UTF-8", "\xe2\x82" "a", {bad, bad, 'a'}},             // truncated, then a character
        {"C.UTF-8", "\xe2\x82", {bad, bad}},                      // truncated at the end of the input
        {"C.UTF-8", "\xe2\xe2\x84\xa6", {bad, 234}},              // a new start inside a sequence
        {"C", "\xe9" "a", {bad, 'a'}},                            // any 8-bit byte in the C locale
        {"C", "\xff\x80", {bad, bad}},
    };
    for (const DecodeCase& c : cases) {
        EXPECT_EQ(decode(c.locale, c.bytes), c.keys) << c.locale << " " << testing::PrintToString(std::string(c.bytes));
    }
}

TEST(KeyDecoder, HoldsAnIncompleteCharacterUntilFlushed) {
    EXPECT_TRUE(decode("C.UTF-8", "\xe2\x84", false).empty());
    std::setlocale(LC_CTYPE, "C.UTF-8");
    KeyDecoder decoder;
    std::vector<std::uint8_t> keys;
    decoder.feed(0xe2, keys);
    EXPECT_TRUE(decoder.holdsPartialCharacter());
    decoder.feed(0x84, keys);
    decoder.feed(0xa6, keys);
    EXPECT_FALSE(decoder.holdsPartialCharacter());
    EXPECT_EQ(keys, std::vector<std::uint8_t>{234});
    std::setlocale(LC_CTYPE, "C");
}

}  // namespace
