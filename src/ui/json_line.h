#pragma once

#include <string>
#include <string_view>

// One JSON object on one line, written member by member: the objects of --json output. Numbers are
// written in the shortest form that reads back as the same double; JSON has no NaN or infinity, so a
// value that is not finite is written as null. Texts must be UTF-8 or ASCII; they are escaped, control
// characters as \u00XX.
class JsonLine {
public:
    JsonLine() { text_ += '{'; }

    JsonLine& number(std::string_view name, double value);
    JsonLine& count(std::string_view name, std::size_t value);
    JsonLine& text(std::string_view name, std::string_view value);
    JsonLine& flag(std::string_view name, bool value);
    JsonLine& null(std::string_view name);

    // A member whose value is an object or an array, closed by close().
    JsonLine& openObject(std::string_view name);
    JsonLine& openArray(std::string_view name);
    // An object as the next element of the open array.
    JsonLine& openElement();
    JsonLine& close();

    // The object closed and ended by a line feed; the line is done with.
    std::string finish();

private:
    void startMember(std::string_view name);
    void startValue();
    template <typename Number>
    void writeNumber(std::string_view name, Number value);

    std::string text_;
    std::string closers_ = "}";  // the closing brackets of what is open, innermost last
    bool first_ = true;          // nothing written yet in the innermost object or array
};

// `value` as a JSON string, quotes included.
std::string jsonString(std::string_view value);
