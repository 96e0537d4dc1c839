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

// Feeds each burst byte by byte, with a pause (nothing more arrived) after each, in a UTF-8 locale or
// the one given.
std::vector<Key> keysOf(std::initializer_list<std::string_view> bursts, const char* locale = "C.UTF-8") {
    const std::string previous = std::setlocale(LC_CTYPE, nullptr);
    EXPECT_NE(std::setlocale(LC_CTYPE, locale), nullptr);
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
        {{"\x1b\x7f" "E", "\x1b\b"}, typed("E")},                 // Alt-Backspace, as DEL and as BS
        {{"\x1b", "\x7f"}, {esc, Key::backspace}},                     // Esc, then Backspace
    };
    for (const InputCase& c : cases) {
        std::string shown;
        for (std::string_view burst : c.bursts) shown += std::string(burst) + " | ";
        EXPECT_EQ(keysOf(c.bursts), c.keys) << testing::PrintToString(shown);
    }
}

TEST(TerminalInput, ControlStringsAndMouseReportsAreNoKeys) {
    const InputCase cases[] = {
        {{"\x1bP>|XTerm(367)\x1b\\E"}, typed("E")},                 // a version reply (DCS), ended by ST
        {{"\x1b^PM\x1b\\"}, {}},                               // PM, which would run P and open M
        {{"\x1b]11;rgb:0000/0000/0000\x07" "5"}, typed("5")},        // a colour reply (OSC), ended by BEL
        {{"\x1b_Gi=1;OK\x1b\\", "\x1bXsos\x1b\\"}, {}},       // APC and SOS
        {{"\x1b]0;\r\x18\xe2\x82\x07" "E"}, typed("E")},             // controls and bytes of any kind inside
        {{"\x1b]0;title", "E"}, typed("E")},                        // one that never ends: given up at a pause
        {{"\x1b]0;title\x1b", "E"}, typed("E")},                    // an Esc just before the pause goes with it
        {{"\x1b]0;x\x1b[AE"}, {up, Key{'E'}}},                      // an Esc that starts something new
        {{"\x1b]0;x\x1b\r"}, {esc, enter}},
        {{"\x1b[M !!E"}, typed("E")},                               // X10 mouse reports
        {{"\x1b[M\xff\xe2\x82" "E"}, typed("E")},                    // bytes of any kind, at large coordinates
        {{"\x1b[M ", "!!E"}, typed("!!E")},                 // one cut by a pause is given up there
        {{"\x1b[<0;10;5M\x1b[<0;10;5m\x1b[32;10;5ME"}, typed("E")},  // SGR and urxvt reports: sequences
    };
    for (const InputCase& c : cases) {
        std::string shown;
        for (std::string_view burst : c.bursts) shown += std::string(burst) + " | ";
        EXPECT_EQ(keysOf(c.bursts), c.keys) << testing::PrintToString(shown);
    }
}

// C1 controls sent in 8 bits are taken as their 7-bit forms: as U+0080 to U+009F in UTF-8, as the bytes
// 0x80 to 0x9F in a single-byte character set; mode-1005 mouse reports take two-byte characters.
TEST(TerminalInput, EightBitControlsAndUtf8MouseReportsAreNoKeys) {
    const InputCase utf8Cases[] = {
        {{"\xc2\x9d" "11;rgb:0000/0000/0000\x07" "5"}, typed("5")},  // OSC, ended by BEL
        {{"\xc2\x9b" "1;5A" "E"}, typed("E")},                        // CSI, a modified key
        {{"\xc2\x9b" "A" "\xc2\x9b" "5~"}, {up, pageUp}},            // CSI, navigation keys
        {{"\xc2\x8f" "A"}, {up}},                                     // SS3, an application cursor key
        {{"\xc2\x90" ">|XTerm(367)" "\xc2\x9c" "7"}, typed("7")},     // DCS, ended by an 8-bit ST
        {{"\xc2\x98" "sos\x1b\\" "\xc2\x9e" "pm\x07" "\xc2\x9f" "apc\xc2\x9c" "7"}, typed("7")},
        {{"\xc2\x85" "7"}, typed("7")},                               // NEL: as Esc E, no key
        {{"5\xc2\xb5" "\xc2"}, {Key{'5'}, Key{230}, bad}},            // µ is still a character
        {{"\x1b]0;\xc2\xb5" "\xc2\x9c" "7"}, typed("7")},            // µ inside a string, 8-bit ST after
        {{"\x1b[M \xc4\x80\xc2\x80" "5"}, typed("5")},                // mode 1005: coordinates of two bytes
        {{"\x1b[M#\xdf\xbf!" "5"}, typed("5")},
        {{"\x1b[M \xc5!" "5"}, typed("5")},                            // a lead byte that is a part of its own
        {{"\x1b[M \xc5", "!5"}, typed("!5")},                          // one cut by a pause
    };
    for (const InputCase& c : utf8Cases) EXPECT_EQ(keysOf(c.bursts), c.keys) << testing::PrintToString(*c.bursts.begin());
    const InputCase singleByteCases[] = {
        {{"\x9d" "11;rgb:0000/0000/0000\x07" "5"}, typed("5")},
        {{"\x9b" "A" "\x9b" "6~"}, {up, pageDown}},
        {{"\x90" "1$r0m" "\x9c" "7"}, typed("7")},
        {{"\x1b[M \xc4\x80" "5"}, typed("5")},                         // three bytes, whatever they are
    };
    for (const InputCase& c : singleByteCases)
        EXPECT_EQ(keysOf(c.bursts, "C"), c.keys) << testing::PrintToString(*c.bursts.begin());
}

TEST(TerminalInput, AControlStringIsGivenUpAfterItsLengthLimit) {
    const int limit = TerminalInput::maxControlStringLength;
    // The last byte it may have is still swallowed, the next is typed again.
    EXPECT_EQ(keysOf({"\x1b]" + std::string(limit - 1, 'x') + "E5"}), typed("5"));
    // A megabyte pasted behind an introducer that never ends cannot swallow the session.
    const std::vector<Key> keys = keysOf({"\x1bP" + std::string(1 << 20, '7')});
    EXPECT_EQ(keys, std::vector<Key>((1 << 20) - limit, Key{'7'}));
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
    for (char byte : std::string_view("\x1b]")) input.feedByte(static_cast<std::uint8_t>(byte), keys);
    input.feedRecognisedKey(Key{'5'}, keys);  // inside a control string: a part of it
    input.feedRecognisedKey(pageUp, keys);
    input.feedByte(7, keys);
    input.feedRecognisedKey(Key{'6'}, keys);
    EXPECT_EQ(keys, (std::vector<Key>{Key{'7'}, pageUp, esc, Key{'6'}}));
}

}  // namespace
