/*
 * Repeats the question on a fresh message line until isNumericField accepts the answer, so
 * textToNumber is given only text that passed.
 */
#include "ui/number_question.h"

#include <string>

#include "entry/numeric_field.h"
#include "entry/typed_answer.h"
#include "ui/screen_view.h"

double askNumber(Console& console, std::string_view question, std::string_view prompt) {
    for (;;) {
        startMessageLine(console);
        console.writeText(question);
        const std::string answer = readAnswer(console, prompt);
        if (isNumericField(answer)) return textToNumber(answer);
        console.beep();
    }
}
