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
        {{"\x1b\x7f" "E", "\x1b\b"}, {'E'}},                 // Alt-Backspace, as DEL and as BS
        {{"\x1b", "\x7f"}, {esc, '\b'}},                     // Esc, then Backspace
    };
    for (const InputCase& c : cases) {
        std::string shown;
        for (std::string_view burst : c.bursts) shown += std::string(burst) + " | ";
        EXPECT_EQ(keysOf(c.bursts), c.keys) << testing::PrintToString(shown);
    }
}

TEST(TerminalInput, ControlStringsAndMouseReportsAreNoKeys) {
    const InputCase cases[] = {
        {{"\x1bP>|XTerm(367)\x1b\\E"}, {'E'}},                 // a version reply (DCS), ended by ST
        {{"\x1b^PM\x1b\\"}, {}},                               // PM, which would run P and open M
        {{"\x1b]11;rgb:0000/0000/0000\x07" "5"}, {'5'}},        // a colour reply (OSC), ended by BEL
        {{"\x1b_Gi=1;OK\x1b\\", "\x1bXsos\x1b\\"}, {}},       // APC and SOS
        {{"\x1b]0;\r\x18\xe2\x82\x07" "E"}, {'E'}},             // controls and bytes of any kind inside
        {{"\x1b]0;title", "E"}, {'E'}},                        // one that never ends: given up at a pause
        {{"\x1b]0;title\x1b", "E"}, {'E'}},                    // an Esc just before the pause goes with it
        {{"\x1b]0;x\x1b[AE"}, {'E'}},                          // an Esc that starts something new
        {{"\x1b]0;x\x1b\r"}, {esc, enter}},
        {{"\x1b[M !!E"}, {'E'}},                               // X10 mouse reports
        {{"\x1b[M\xff\xe2\x82" "E"}, {'E'}},                    // bytes of any kind, at large coordinates
        {{"\x1b[M ", "!!E"}, {'!', '!', 'E'}},                 // one cut by a pause is given up there
        {{"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[32;10;5ME"}, {'E'}},  // SGR and urxvt reports: sequences
    };
    for (const InputCase& c : cases) {
        std::string shown;
        for (std::string_view burst : c.bursts) shown += std::string(burst) + " | ";
        EXPECT_EQ(keysOf(c.bursts), c.keys) << testing::PrintToString(shown);
    }
}

TEST(TerminalInput, AControlStringIsGivenUpAfterItsLengthLimit) {
    const int limit = TerminalInput::maxControlStringLength;
    // The last byte it may have is still swallowed, the next is typed again.
    EXPECT_EQ(keysOf({"\x1b]" + std::string(limit - 1, 'x') + "E5"}), std::vector<std::uint8_t>{'5'});
    // A megabyte pasted behind an introducer that never ends cannot swallow the session.
    const std::vector<std::uint8_t> keys = keysOf({"\x1bP" + std::string(1 << 20, '7')});
    EXPECT_EQ(keys, std::vector<std::uint8_t>((1 << 20) - limit, '7'));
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
    for (char byte : std::string_view("\x1b]")) input.feedByte(static_cast<std::uint8_t>(byte), keys);
    input.feedRecognisedKey('5', keys);  // inside a control string: a part of it
    input.feedByte(7, keys);
    input.feedRecognisedKey('6', keys);
    EXPECT_EQ(keys, (std::vector<std::uint8_t>{'7', esc, '6'}));
}

}  // namespace
