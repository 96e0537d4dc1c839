#pragma once

#include <optional>
#include <string>
#include <string_view>

// The readers of a question's answer, one for each kind a command takes. A line typed into a dialog
// holds one answer first (takeAnswer, typed_input.h); a number and a setting are read from it, a memory
// from one key.

// A number: digits and points only, read as textToNumber reads them. Nothing for any other answer, which
// the dialog asks again for with the bell.
std::optional<double> readNumberAnswer(std::string_view answer);

// A setting's value: the answer as typed, prefix letters and all, which the setting's rules judge.
inline const std::string& readSettingAnswer(const std::string& answer) { return answer; }

// A memory: the number of the key 1 to 9, or noMemory for any other key.
int readMemoryKey(char key);
