#pragma once

#include <string_view>

// The text without the blanks at its end.
constexpr std::string_view withoutTrailingBlanks(std::string_view text) {
    return text.substr(0, text.find_last_not_of(' ') + 1);
}
