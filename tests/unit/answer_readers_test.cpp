#include "entry/answer_readers.h"

#include <optional>

#include <gtest/gtest.h>

#include "core/calculator_state.h"

namespace {

// A number's answer is digits and points, read as typed (the empty answer is 0); a prefix letter, a
// sign or a blank inside makes it no number, which the dialog asks again for.
TEST(AnswerReaders, NumbersAreDigitsAndPointsOnly) {
    const struct {
        const char* answer;
        std::optional<double> number;
    } cases[] = {
        {"12.5", 12.5}, {"", 0}, {".5", 0.5}, {"007", 7}, {"1.2.3", 1.2},
        {"1k", std::nullopt}, {"-3", std::nullopt}, {"1 2", std::nullopt}, {"1e3", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(readNumberAnswer(c.answer), c.number) << c.answer;
}

// A memory's key is 1 to 9; 0, a letter, a blank or Enter names none.
TEST(AnswerReaders, MemoryKeysAreOneToNine) {
    const struct {
        char key;
        int memory;
    } cases[] = {{'1', 1}, {'5', 5}, {'9', 9}, {'0', noMemory}, {'a', noMemory}, {' ', noMemory}, {'\r', noMemory}};
    for (const auto& c : cases) EXPECT_EQ(readMemoryKey(c.key), c.memory) << c.key;
}

}  // namespace
