#include "entry/typed_answer.h"

#include <optional>

namespace {

// Blanks that may stand before an answer or behind its closing quote.
bool isAnswerBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }

// The one answer the line holds, or nothing when more follows it.
std::optional<std::string> takeAnswer(std::string_view line) {
    std::size_t start = 0;
    while (start < line.size() && isAnswerBlank(line[start])) ++start;
    line.remove_prefix(start);

    if (!line.empty() && line.front() == '"') {
        const std::size_t close = line.find('"', 1);
        if (close == std::string_view::npos) return std::string(line.substr(1));
        for (char c : line.substr(close + 1))
            if (!isAnswerBlank(c)) return std::nullopt;
        return std::string(line.substr(1, close - 1));
    }

    const std::size_t comma = line.find(',');
    if (comma != std::string_view::npos) return std::nullopt;
    const std::size_t end = line.find_last_not_of(' ');
    return std::string(line.substr(0, end == std::string_view::npos ? 0 : end + 1));
}

}  // namespace

std::string readAnswer(Console& console, std::string_view prompt) {
    for (;;) {
        console.writeText(prompt);
        if (auto answer = takeAnswer(console.readLine(false))) return *answer;
        console.newLine();
        console.writeText("Redo from start");
        console.newLine();
    }
}
