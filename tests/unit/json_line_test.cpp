/*
 * Checks the text a JsonLine appends to a string: numbers, escaped texts, nesting, and the calls
 * it refuses. Single values go through a chain of helpers: lineOf builds and finishes a line of
 * one member, and memberText strips the wrapping so that only the value is compared. Both ends of
 * that chain rely on the member being named v. The death and nesting tests drive a JsonLine
 * directly.
 */
#include "record/json_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

// The text of the one member "v" of a line.
std::string memberText(const std::string& line) {
    const std::string start = "{\"v\":";
    EXPECT_EQ(line.substr(0, start.size()), start);
    EXPECT_EQ(line.substr(line.size() - 2), "}\n");
    // The 2 is the closing brace and the line end: of the 9 characters of {"v":50} and its line
    // end, 5 go in front and 2 behind, which leaves 50.
    return line.substr(start.size(), line.size() - start.size() - 2);
}

// One line with the one member that `write` writes.
template <typename Write>
std::string lineOf(Write write) {
    std::string text;
    JsonLine json(text);
    write(json);
    // The closing brace and the line end come from here, and memberText expects both.
    json.finish();
    return text;
}

std::string numberText(double value) {
    return memberText(lineOf([value](JsonLine& json) { json.number("v", value); }));
}

TEST(JsonLine, NumbersReadBackAsTheSameDoubleInTheShortestForm) {
    const struct {
        double value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {50, "50"},
        {0.1, "0.1"},
        {-11.000000000000002, "-11.000000000000002"},
        {1e8, "1e+08"},
        {1e-15f, "1.0000000036274937e-15"},  // the division floor, a float widened
        {2.618033988749895, "2.618033988749895"},
        {5e-324, "5e-324"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {-5e-324, "-5e-324"},
        {-0.0, "0"},  // no -0, which a script would have to learn to compare
    };
    for (const auto& c : cases) {
        const std::string text = numberText(c.value);
        EXPECT_EQ(text, c.text);
        const double back = std::strtod(text.c_str(), nullptr);
        EXPECT_EQ(back, c.value) << text;
        // The comparison above takes -0 and 0 as equal, so the sign of a zero needs its own check;
        // -5e-324 is negative but not zero and passes.
        EXPECT_FALSE(std::signbit(back) && back == 0) << text;
    }
}

TEST(JsonLine, ValuesJsonCannotHoldAreNull) {
    for (const double value : {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                               std::numeric_limits<double>::quiet_NaN()})
        EXPECT_EQ(numberText(value), "null") << value;
}

TEST(JsonLine, TextsAreEscaped) {
    // A string_view with its length given can carry the NUL byte that ends the third case; a plain
    // literal would stop there.
    const struct {
        std::string_view text;
        const char* json;
    } cases[] = {
        {"Invalid command <K>", R"("Invalid command <K>")"},
        {R"(a "quoted" \ text)", R"("a \"quoted\" \\ text")"},
        {std::string_view("\x01\x1b\n\x7f\0", 5), R"("\u0001\u001b\u000a\u007f\u0000")"},
        {"For Z0= 50\xce\xa9: \xe2\x97\x84\xe2\x94\x98", "\"For Z0= 50\xce\xa9: \xe2\x97\x84\xe2\x94\x98\""},  // UTF-8 as it is
        {"", R"("")"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(memberText(lineOf([&c](JsonLine& json) { json.text("v", c.text); })), c.json);
}

// What would make the line invalid JSON ends the program before any of it is written out.
TEST(JsonLineDeathTest, RefusesWhatWouldMakeInvalidJson) {
    const struct {
        const char* name;
        void (*write)(JsonLine& json);
    } cases[] = {
        {"a named member in an array", [](JsonLine& json) { json.openArray("a").text("x", "1"); }},
        {"an element outside an array", [](JsonLine& json) { json.openObject("a").openElement(); }},
        {"an element in the line itself", [](JsonLine& json) { json.openElement(); }},
        {"a close of nothing opened", [](JsonLine& json) { json.close(); }},
        {"more after its end", [](JsonLine& json) {
             json.finish();
             json.count("key", 1);
         }},
    };
    for (const auto& c : cases) {
        std::string text;
        JsonLine json(text);
        // The death runs in a child process, so the statement's effects never reach this process;
        // the second argument is a pattern looked for in the child's error output.
        EXPECT_DEATH(c.write(json), "a JSON line cannot take") << c.name;
    }
}

TEST(JsonLine, NestsObjectsAndArraysAndClosesWhatIsOpen) {
    std::string text = "{\"before\":1}\n";  // a line is written onto the end of what is there
    JsonLine json(text);
    json.count("key", 20).text("type", "readout").openArray("lines");
    json.openElement().flag("againstZ0", true).number("z0", 70.71).null("vswr").close();
    json.openElement().flag("againstZ0", false).close();
    // The first close ends the array, since each element has closed itself; x is left open on
    // purpose, and finish has to close both it and the line.
    json.close().openObject("x").text("form", "series");
    json.finish();
    EXPECT_EQ(text,
              "{\"before\":1}\n"
              R"({"key":20,"type":"readout","lines":[{"againstZ0":true,"z0":70.71,"vswr":null},)"
              R"({"againstZ0":false}],"x":{"form":"series"}})"
              "\n");
}

}  // namespace
