/*
 * Classifies and capitalises typed characters by character code, independent of the locale.
 */
#include "entry/key_tests.h"

bool isDigitOrPoint(std::string_view text) {
    return text.size() == 1 && ((text[0] >= '0' && text[0] <= '9') || text[0] == '.');
}

bool isLowerLetter(std::string_view text) { return !text.empty() && text[0] >= 'a' && text[0] <= 'z'; }

std::string upperChar(std::string_view text) {
    if (text.empty()) return {};
    char c = text[0];
    // Small letters lie 32 above their capitals: 'a' (97) becomes 'A' (65).
    if (isLowerLetter(text)) c = static_cast<char>(c - 32);
    return std::string(1, c);
}
