// Arbitrary bytes through the JSON writer of --json: every text must come back unchanged from its
// escaped form, which holds no control byte, and every double must read back as itself (null when it
// is not finite; -0 as 0, which JSON readers cannot tell apart from it anyway).
//
// Input: up to 8 bytes taken as a double, then the text.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "record/json_line.h"

namespace {

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// Reads the JSON string that starts at `position` (its opening quote) and moves past its closing quote.
std::string unescaped(std::string_view json, std::size_t& position) {
    if (json[position++] != '"') fail("a text that does not start with a quote");
    std::string text;
    while (position < json.size() && json[position] != '"') {
        const char c = json[position++];
        if (static_cast<unsigned char>(c) < 0x20) fail("a control byte left unescaped");
        if (c != '\\') {
            text += c;
            continue;
        }
        const char escape = json.at(position++);
        if (escape == '"' || escape == '\\') {
            text += escape;
        } else if (escape == 'u') {
            text += static_cast<char>(std::stoi(std::string(json.substr(position, 4)), nullptr, 16));
            position += 4;
        } else {
            fail("an escape that the writer does not use");
        }
    }
    if (position++ >= json.size()) fail("a text without its closing quote");
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    double value = 0;
    const std::size_t valueBytes = size < sizeof value ? size : sizeof value;
    std::memcpy(&value, data, valueBytes);
    const std::string_view text(reinterpret_cast<const char*>(data + valueBytes), size - valueBytes);

    std::string line;
    JsonLine json(line);
    json.text("t", text).number("n", value);
    json.finish();
    const std::string_view start = R"({"t":)";
    if (line.compare(0, start.size(), start) != 0) fail("a line that does not start with its first member");
    std::size_t position = start.size();
    if (unescaped(line, position) != text) fail("a text that does not read back as written");

    const std::string_view middle = R"(,"n":)";
    if (line.compare(position, middle.size(), middle) != 0) fail("no second member after the text");
    position += middle.size();
    const std::string number = line.substr(position, line.size() - position - 2);
    if (line.substr(line.size() - 2) != "}\n") fail("a line that does not end with the object");
    if (!std::isfinite(value)) {
        if (number != "null") fail("a value that is not finite, written as a number");
        return 0;
    }
    char* end = nullptr;
    const double back = std::strtod(number.c_str(), &end);
    const double expected = value == 0 ? 0 : value;
    if (*end != '\0' || std::memcmp(&back, &expected, sizeof expected) != 0) fail("a number that does not read back");
    return 0;
}
