#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <variant>

// Reading a file, or a pipe, to its end: the one reader of the key scripts, the load files and the keys
// of a run across a band.

// Reads `input` in blocks as they come, handing each to `take`, until the end or until `take` returns
// false. 0, or the errno of the read that failed.
int readInBlocks(int input, const std::function<bool(std::string_view block)>& take);

// The whole of what `input` gives, or the errno of the read that failed; EFBIG past `limit` bytes.
std::variant<std::string, int> readWhole(int input, std::size_t limit);
