/*
 * Tests the characters before converting, so a sign or an exponent is refused, while an empty
 * answer reads as 0.
 */
#include "entry/answer_readers.h"

#include "core/calculator_state.h"
#include "entry/typed_input.h"

std::optional<double> readNumberAnswer(std::string_view answer) {
    if (!isNumericField(answer)) return std::nullopt;
    return textToNumber(answer);
}

int readMemoryKey(char key) {
    const int n = key >= '0' && key <= '9' ? key - '0' : noMemory;
    return isMemoryNumber(n) ? n : noMemory;
}
