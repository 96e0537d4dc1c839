/*
 * Builds a JSON object by appending to the caller's string, with a stack of closing brackets that
 * tells what may come next. Named members pass through startMember and array elements go straight
 * to startValue, which places the comma; open pushes a bracket, close pops one and finish writes
 * those left. An empty stack means the line has ended.
 */
#include "record/json_line.h"

#include "console/key.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

bool needsEscape(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return c == '"' || c == '\\' || isControlCode(byte);
}

}  // namespace

void appendJsonString(std::string_view value, std::string& text) {
    text += '"';
    // Runs without anything to escape, which is nearly all of a text, go in one piece.
    for (auto run = value.begin(); run != value.end();) {
        const auto special = std::find_if(run, value.end(), needsEscape);
        text.append(run, special);
        if (special == value.end()) break;
        if (*special == '"' || *special == '\\') {
            text += '\\';
            text += *special;
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(*special));
            text += escape;
        }
        run = special + 1;
    }
    text += '"';
}

void JsonLine::refuse(const char* what) {
    std::fprintf(stderr, "quelmar: a JSON line cannot take %s\n", what);
    std::abort();
}

void JsonLine::startValue() {
    if (closers_.empty()) refuse("more after its end");
    if (!first_) text_ += ',';
    first_ = false;
}

// An ended line has no innermost bracket to test, so the check lets it through and startValue
// refuses it.
void JsonLine::startMember(std::string_view name) {
    if (!closers_.empty() && closers_.back() == ']') refuse("a named member in an array");
    startValue();
    text_ += '"';
    text_ += name;
    text_ += "\":";
}

template <typename Number>
void JsonLine::writeNumber(std::string_view name, Number value) {
    startMember(name);
    // For a double, the shortest round trip: as many digits as tell it from its neighbours, and no more.
    char digits[32];
    // to_chars ignores the locale and writes no terminator, hence the append up to written.ptr.
    // The shortest form may have an exponent: 7000000.0 becomes 7e+06, which JSON accepts.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
}

JsonLine& JsonLine::number(std::string_view name, double value) {
    if (!std::isfinite(value)) return null(name);
    // -0 compares equal to 0, so this drops its sign.
    writeNumber(name, value == 0 ? 0.0 : value);
    return *this;
}

JsonLine& JsonLine::count(std::string_view name, std::size_t value) {
    writeNumber(name, value);
    return *this;
}

JsonLine& JsonLine::text(std::string_view name, std::string_view value) {
    startMember(name);
    appendJsonString(value, text_);
    return *this;
}

JsonLine& JsonLine::flag(std::string_view name, bool value) {
    startMember(name);
    text_ += value ? "true" : "false";
    return *this;
}

JsonLine& JsonLine::null(std::string_view name) {
    startMember(name);
    text_ += "null";
    return *this;
}

void JsonLine::open(char opening, char closing) {
    text_ += opening;
    closers_ += closing;
    first_ = true;
}

JsonLine& JsonLine::openObject(std::string_view name) {
    startMember(name);
    open('{', '}');
    return *this;
}

JsonLine& JsonLine::openArray(std::string_view name) {
    startMember(name);
    open('[', ']');
    return *this;
}

JsonLine& JsonLine::openElement() {
    if (closers_.empty() || closers_.back() != ']') refuse("an element outside an array");
    startValue();
    open('{', '}');
    return *this;
}

JsonLine& JsonLine::close() {
    // The last bracket left is the line's own brace, which only finish may write.
    if (closers_.size() < 2) refuse("a close of nothing opened (finish ends the line)");
    text_ += closers_.back();
    closers_.pop_back();
    // The enclosing object or array now holds at least the value just closed, so what follows
    // needs a comma.
    first_ = false;
    return *this;
}

void JsonLine::finish() {
    if (closers_.empty()) refuse("a second end");
    text_.append(closers_.rbegin(), closers_.rend());
    closers_.clear();
    text_ += '\n';
}
