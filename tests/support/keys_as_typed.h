#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "terminal/terminal_input.h"

// Bytes as a terminal delivers them, turned into keys as the real terminal's back-end turns them
// (TerminalInput), for the fuzz targets: so that escape sequences, control strings, mouse reports and Alt
// combinations reach the calculator as they would. A NUL byte stands for a pause in the input (the user
// stops typing for longer than the escape delay), which ends an Esc, a sequence or a control string left
// open; NUL itself is therefore never a key. Decodes in the C library's locale, which the caller sets.
inline std::string keysAsTyped(std::string_view bytes) {
    TerminalInput input;
    std::vector<std::uint8_t> keys;
    for (const char byte : bytes) {
        if (byte == '\0')
            input.pause(keys);
        else
            input.feedByte(static_cast<std::uint8_t>(byte), keys);
    }
    input.pause(keys);
    return std::string(keys.begin(), keys.end());
}
