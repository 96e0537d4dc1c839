#include "terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr std::uint8_t esc = 27;
constexpr std::uint8_t enter = 13;
constexpr std::uint8_t bad = KeyDecoder::undecodableKey;

// Feeds each burst byte by byte, with a pause (nothing more arrived) after each, in a UTF-8 locale.
std::vector<std::uint8_t> keysOf(std::initializer_list<std::string_view> bursts) {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    TerminalInput input;
    std::vector<std::uint8_t> keys;
    for (std::string_view burst : bursts) {
        for (char byte : burst) input.feedByte(static_cast<std::uint8_t>(byte), keys);
        input.pause(keys);
    }
    EXPECT_EQ(input.wait(), TerminalInput::Wait::untilInput);
    std::setlocale(LC_CTYPE, previous.c_str());
    return keys;
}

struct InputCase {
    std::initializer_list<std::string_view> bursts;
    std::vector<std::uint8_t> keys;
};

TEST(TerminalInput, EscapeSequencesAndAltCombinations) {
    const InputCase cases[] = {
        {{"\x1b"}, {esc}},                                   // Esc on its own
        {{"\x1b", "y"}, {esc, 'y'}},                         // Esc, then y in a later burst
        {{"\x1by"}, {}},                                     // Alt-y
        {{"\x1bY5"}, {'5'}},                                 // Alt-Y, then a key of the same burst
        {{"\x1b\xc3\xa9" "E"}, {'E'}},                       // Alt and a two-byte character
        {{"\x1b\xff" "E"}, {'E'}},                           // Alt and an undecodable byte
        {{"\x1b\r"}, {esc, enter}},                          // Esc, then a control key
        {{"\x1b\x1bOA"}, {esc}},                             // Esc, then a cursor key
        {{"\x1b[A\x1b[1;5D\x1b[15~E"}, {'E'}},               // cursor and function keys
        {{"\x1b[200~12\x1b[201~"}, {'1', '2'}},              // bracketed-paste markers
        {{"\x1b["}, {}},                                     // an incomplete sequence
        {{"\x1b[12\r"}, {enter}},                            // a broken one: the byte that broke it counts
        {{"\x1bOP\x1bOH"}, {}},                              // F1 and Home of the SS3 kind
        {{"\x1bOM"}, {enter}},                               // the keypad in application mode
        {{"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"},
         {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9'}},
        {{"\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo"}, {'.', '+', '-', '*', '/'}},
        {{"\x1bO2k"}, {}},                                   // a modified keypad key
        {{"\xe2\x82", "a"}, {bad, bad, 'a'}},                // a character cut short by a pause
        {{"\xe2\x82\x1bOM"}, {bad, bad, enter}},
    };
    for (const InputCase& c : cases) {
        std::string shown;
        for (std::string_view burst : c.bursts) shown += std::string(burst) + " | ";
        EXPECT_EQ(keysOf(c.bursts), c.keys) << testing::PrintToString(shown);
    }
}

TEST(TerminalInput, AsksToWaitOnlyWhileSomethingIsHeld) {
    std::setlocale(LC_CTYPE, "C.UTF-8");
    TerminalInput input;
    std::vector<std::uint8_t> keys;
    EXPECT_EQ(input.wait(), TerminalInput::Wait::untilInput);
    input.feedByte(0x1b, keys);
    EXPECT_EQ(input.wait(), TerminalInput::Wait::arrivedOnly);
    input.feedByte('[', keys);
    EXPECT_EQ(input.wait(), TerminalInput::Wait::escapeDelay);
    input.feedByte('A', keys);
    EXPECT_EQ(input.wait(), TerminalInput::Wait::untilInput);
    input.feedByte(0xe2, keys);
    EXPECT_EQ(input.wait(), TerminalInput::Wait::escapeDelay);
    input.pause(keys);
    EXPECT_EQ(keys, std::vector<std::uint8_t>{bad});
    std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalInput, KeysRecognisedByTheTerminalDatabase) {
    TerminalInput input;
    std::vector<std::uint8_t> keys;
    input.feedRecognisedKey('7', keys);     // KEY_A1, say
    input.feedRecognisedKey(std::nullopt, keys);  // a cursor key
    input.feedByte(0x1b, keys);
    input.feedRecognisedKey('5', keys);     // Alt and a keypad key: swallowed with the Esc
    input.feedByte(0x1b, keys);
    input.pause(keys);
    EXPECT_EQ(keys, (std::vector<std::uint8_t>{'7', esc}));
}

}  // namespace
