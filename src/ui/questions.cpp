/*
 * Asks the dialogs' questions in two nested loops: readAnswer repeats the prompt until takeAnswer
 * accepts the line, and askNumber repeats the whole question until that answer is numeric.
 */
#include "ui/questions.h"

#include "entry/typed_input.h"
#include "ui/screen_view.h"

std::string readAnswer(Session& session, std::string_view prompt) {
    for (;;) {
        session.console.writeText(prompt);
        if (auto answer = takeAnswer(session.console.readLine(false))) return *answer;
        // Goes through report, so the session's observers get the refusal too.
        report(session, Message{Message::Kind::inDialog, "Redo from start"});
    }
}

double askNumber(Session& session, std::string_view question, std::string_view prompt) {
    for (;;) {
        startMessageLine(session.console);
        session.console.writeText(question);
        const std::string answer = readAnswer(session, prompt);
        if (isNumericField(answer)) return textToNumber(answer);
        session.console.beep();
    }
}

int askMemoryNumber(Console& console, std::string_view prompt) {
    startMessageLine(console);
    console.writeText(prompt);
    const char key = console.readKey().character();
    // '7' gives 7, while '0' gives 0, which is noMemory itself.
    const int n = key >= '0' && key <= '9' ? key - '0' : noMemory;
    return isMemoryNumber(n) ? n : noMemory;
}
