#pragma once

#include <string>
#include <string_view>

// One JSON object on one line, written member by member onto the end of a text: the objects of --json
// output. Numbers are written in the shortest form that reads back as the same double, -0 as 0; JSON
// has no NaN or infinity, so a value that is not finite is written as null. Texts must be UTF-8 or ASCII; they are
// escaped, control characters as \u00XX. Member names are the program's own, plain ASCII letters written
// as they are. The line is valid JSON whatever is asked of it: a named member goes only into an object,
// an element only into an array, a close only closes what was opened, and nothing follows finish(). A
// call against that is a fault of the program, which then ends at once (std::abort) rather than write
// the line.
class JsonLine {
public:
    // Starts the object at the end of `text`, which must outlive the line.
    explicit JsonLine(std::string& text) : text_(text) { text_ += '{'; }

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

    // Closes what is open and ends the line with a line feed; nothing may be added after it.
    void finish();

private:
    void startMember(std::string_view name);
    void startValue();
    void open(char opening, char closing);
    template <typename Number>
    void writeNumber(std::string_view name, Number value);

    [[noreturn]] static void refuse(const char* what);

    std::string& text_;
    std::string closers_ = "}";  // the closing brackets of what is open, innermost last
    bool first_ = true;          // nothing written yet in the innermost object or array
};

// Appends `value` as a JSON string, quotes included.
void appendJsonString(std::string_view value, std::string& text);
