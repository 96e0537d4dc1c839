#include "terminal/terminal_input.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <string_view>
#include <vector>

#include "support/navigation_keys.h"

namespace {

constexpr Key esc = Key::escape;
constexpr Key enter = Key::enter;
constexpr Key bad{KeyDecoder::undecodableKey};

// Keys of the characters of a text.
std::vector<Key> typed(std::string_view text) {
    std::vector<Key> keys;
    for (char c : text) keys.push_back(Key{static_cast<std::uint8_t>(c)});
    return keys;
}

// Feeds each burst byte by byte, with a pause (nothing more arrived) after each, in a UTF-8 locale.
std::vector<Key> keysOf(std::initializer_list<std::string_view> bursts) {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::setlocale(LC_CTYPE, "C.UTF-8"), nullptr);
    TerminalInput input;
    std::vector<Key> keys;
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
    std::vector<Key> keys;
};

TEST(TerminalInput, EscapeSequencesAndAltCombinations) {
    const InputCase cases[] = {
        {{"\x1b"}, {esc}},                                   // Esc on its own
        {{"\x1b", "y"}, {esc, Key{'y'}}},                    // Esc, then y in a later burst
        {{"\x1by"}, {}},                                     // Alt-y
        {{"\x1bY5"}, typed("5")},                            // Alt-Y, then a key of the same burst
        {{"\x1b\xc3\xa9" "E"}, typed("E")},                  // Alt and a two-byte character
        {{"\x1b\xff" "E"}, typed("E")},                      // Alt and an undecodable byte
        {{"\x1b\r"}, {esc, enter}},                          // Esc, then a control key
        {{"\x1b\x1bOA"}, {esc, up}},                         // Esc, then a cursor key
        {{"\x1b[1;5D\x1b[15~\x1b[C\x1b[2~E"}, typed("E")},     // other cursor, function and editing keys
        {{"\x1b[1;5A\x1b[5;2~\x1b[55~\x1b[12345~"}, {}},        // modified and unknown ones
        {{"\x1b[5~\x1b[6~\x1b[A\x1b[B\x1b[H\x1b[F"}, {pageUp, pageDown, up, down, home, end}},
        {{"\x1b[1~\x1b[4~\x1b[7~\x1b[8~"}, {home, end, home, end}},  // Home and End of other terminals
        {{"\x1bOA\x1bOB\x1bOH\x1bOF"}, {up, down, home, end}},   // application cursor keys
        {{"\x1b[200~12\x1b[201~"}, typed("12")},            // bracketed-paste markers
        {{"\x1b["}, {}},                                     // an incomplete sequence
        {{"\x1b[5"}, {}},
        {{"\x1b[12\r"}, {enter}},                            // a broken one: the byte that broke it counts
        {{"\x1bOP\x1bOQ"}, {}},                              // F1 and F2 of the SS3 kind
        {{"\x1bOM"}, {enter}},                               // the keypad in application mode
        {{"\x1bOp\x1bOq\x1bOr\x1bOs\x1bOt\x1bOu\x1bOv\x1bOw\x1bOx\x1bOy"}, typed("0123456789")},
        {{"\x1bOn\x1bOk\x1bOm\x1bOj\x1bOo"}, typed(".+-*/")},
        {{"\x1bO2k\x1bO2A"}, {}},                            // modified keypad and cursor keys
        {{"\xe2\x82", "a"}, {bad, bad, Key{'a'}}},            // a character cut short by a pause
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
    std::vector<Key> keys;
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
    EXPECT_EQ(keys, (std::vector<Key>{up, bad}));
    std::setlocale(LC_CTYPE, "C");
}

TEST(TerminalInput, KeysRecognisedByTheTerminalDatabase) {
    TerminalInput input;
    std::vector<Key> keys;
    input.feedRecognisedKey(Key{'7'}, keys);      // KEY_A1, say
    input.feedRecognisedKey(std::nullopt, keys);  // a function key
    input.feedRecognisedKey(pageUp, keys);        // KEY_PPAGE
    input.feedByte(0x1b, keys);
    input.feedRecognisedKey(Key{'5'}, keys);      // Alt and a keypad key: swallowed with the Esc
    input.feedByte(0x1b, keys);
    input.feedRecognisedKey(down, keys);          // Alt-Down: swallowed too
    input.feedByte(0x1b, keys);
    input.pause(keys);
    EXPECT_EQ(keys, (std::vector<Key>{Key{'7'}, pageUp, esc}));
}

}  // namespace
