/*
 * Builds a JSON object in one string, adding commas, quotes and brackets as members are appended.
 * first_ tells whether the next value needs a comma, and closers_ is a stack of the brackets still
 * owed, with the outer object's at the bottom. finish() must be the last call, because it moves
 * the text out.
 */
#include "ui/json_line.h"

#include <charconv>
#include <cmath>
#include <cstdio>

std::string jsonString(std::string_view value) {
    std::string quoted = "\"";
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            quoted += '\\';
            quoted += c;
        } else if (byte < 0x20 || byte == 0x7f) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", byte);
            quoted += escape;
        } else {
            quoted += c;
        }
    }
    return quoted + '"';
}

void JsonLine::startValue() {
    if (!first_) text_ += ',';
    first_ = false;
}

void JsonLine::startMember(std::string_view name) {
    startValue();
    text_ += jsonString(name);
    text_ += ':';
}

template <typename Number>
void JsonLine::writeNumber(std::string_view name, Number value) {
    startMember(name);
    // For a double, the shortest round trip: as many digits as tell it from its neighbours, and no more.
    char digits[32];
    // to_chars ignores the locale, so the decimal point stays a point, and it writes no
    // terminating null, hence the append up to written.ptr.
    const auto written = std::to_chars(digits, digits + sizeof digits, value);
    text_.append(digits, written.ptr);
}

JsonLine& JsonLine::number(std::string_view name, double value) {
    // to_chars would write "nan" or "inf" here, which no JSON reader has to accept.
    if (!std::isfinite(value)) return null(name);
    writeNumber(name, value);
    return *this;
}

JsonLine& JsonLine::count(std::string_view name, std::size_t value) {
    writeNumber(name, value);
    return *this;
}

JsonLine& JsonLine::text(std::string_view name, std::string_view value) {
    startMember(name);
    text_ += jsonString(value);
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

JsonLine& JsonLine::openObject(std::string_view name) {
    startMember(name);
    text_ += '{';
    closers_ += '}';
    // The new level is empty, so its first member gets no comma.
    first_ = true;
    return *this;
}

JsonLine& JsonLine::openArray(std::string_view name) {
    startMember(name);
    text_ += '[';
    closers_ += ']';
    first_ = true;
    return *this;
}

// Array elements have no name, so this goes through startValue for the comma alone.
JsonLine& JsonLine::openElement() {
    startValue();
    text_ += '{';
    closers_ += '}';
    first_ = true;
    return *this;
}

// Needs something still open: back() on an empty closers_ is undefined.
JsonLine& JsonLine::close() {
    text_ += closers_.back();
    closers_.pop_back();
    // The enclosing level now holds at least the value just closed, so its next member needs a
    // comma. That is why one flag serves every depth.
    first_ = false;
    return *this;
}

std::string JsonLine::finish() {
    while (!closers_.empty()) close();
    text_ += '\n';
    return std::move(text_);
}
