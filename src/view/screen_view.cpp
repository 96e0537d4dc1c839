#include "view/screen_view.h"

#include <string>

#include "console/glyphs.h"
#include "outcome/shown_text.h"
#include "view/help_screen.h"

namespace {

// Columns 20 to 80: the glyph, the echoed key and what was typed, which may reach the end of the row.
constexpr int promptAreaWidth = 61;

// One piece of the status line in its colours.
struct StatusPiece {
    std::string_view text;
    PaletteColor foreground;
    PaletteColor background;
};

// The key legend right of the settings, from column 30 to 80.
constexpr StatusPiece keyLegend[] = {
    {"  ", black, black}, {"+ & E J L P Q S T V W X", black, cyan}, {"  ", black, black}, {"* /", black, cyan},
    {"  ", black, black}, {"Mn Rn ?n", black, cyan},                {"  ", black, black}, {"H", black, cyan},
    {"elp", white, black}, {"  ", black, black},                    {"Esc", black, cyan},
};

void writeStatusPiece(Console& console, const StatusPiece& piece) {
    console.setColor(piece.foreground, piece.background);
    console.writeText(piece.text);
}

// A result line: the text in black on cyan from column 1 of the message line, and the press-Enter prompt.
void drawLine(Console& console, std::string_view text) {
    startMessageLine(console);
    console.writeText(text);
    writePressEnterPrompt(console);
}

// An error: the text in white on red over a blanked row 24, and the press-Enter prompt (the bell rings
// with it: ringsBell).
void drawError(Console& console, std::string_view shown) {
    console.setColor(black, black);
    console.moveTo(scrollingRows, 1);
    console.writeText(std::string(screenColumns - 1, ' '));
    clearMessageLine(console);
    console.setColor(white, red);
    console.writeText(shown);
    writePressEnterPrompt(console);
}

// Each kind of outcome on the screen: how many waits it takes, and what each of them draws.
struct OutcomeScreen {
    Console& console;
    int part;

    void draw(const TapeBlock& block) { drawTapeBlock(console, block); }

    void draw(const Message& message) {
        switch (message.kind) {
        case Message::Kind::error: drawError(console, shownText(message)); return;
        case Message::Kind::notice: drawLine(console, shownText(message)); return;
        case Message::Kind::inDialog:
            console.newLine();
            console.writeText(shownText(message));
            console.newLine();
            return;
        }
    }

    // A line that cannot be done is an error, and a second wait with the press-Enter prompt alone follows.
    void draw(const VswrReadout& readout) {
        int first = 0;
        for (const VswrReadout::Line& line : readout.lines) {
            const int waits = line.reading ? 1 : 2;
            if (part < first + waits) {
                if (line.reading) drawLine(console, shownText(line));
                else if (part == first) drawError(console, shownText(line));
                else writePressEnterPrompt(console);
                return;
            }
            first += waits;
        }
    }

    // A load matched already has no networks: the notice that follows says so, and nothing is drawn here.
    void draw(const MatchingReadout& readout) {
        if (static_cast<std::size_t>(part) < readout.solutions.size())
            drawLine(console, shownText(readout, static_cast<std::size_t>(part)));
    }

    void draw(const MemoryReadout& readout) {
        startMessageLine(console);
        printRegisterLine(console, registerLine(readout.value));
        writePressEnterPrompt(console);
    }

    void draw(const Question& question) {
        startMessageLine(console);
        console.writeText(question.heading);
        drawAnswerPrompt(console, question);
    }

    void draw(const QuitQuestion& question) { drawError(console, shownText(question)); }
    void draw(const StatusLine& line) { drawStatusLine(console, line.settings); }
    // The session puts the help screen over the tape itself, keeping the tape to bring back
    // (openHelpOverTape); drawn alone, it is the help screen at the start.
    void draw(const HelpScreen&) { drawHelpScreen(console); }
    void draw(const SettingChange&) {}
    void draw(const Bell&) {}

    // A confirmed quit leaves the screen blank in white on black.
    void draw(const SessionEnd& end) {
        if (!end.quitConfirmed) return;
        console.setColor(white, black);
        console.clearScreen();
    }

    template <typename Readout>
    void draw(const Readout& readout) {
        drawLine(console, shownText(readout));
    }

    static int waits(const Message& message) { return message.kind == Message::Kind::inDialog ? 0 : 1; }
    static int waits(const VswrReadout& readout) {
        int count = 0;
        for (const VswrReadout::Line& line : readout.lines) count += line.reading ? 1 : 2;
        return count;
    }
    static int waits(const MatchingReadout& readout) { return static_cast<int>(readout.solutions.size()); }
    static int waits(const TapeBlock&) { return 0; }
    static int waits(const Question&) { return 0; }
    static int waits(const StatusLine&) { return 0; }
    static int waits(const SettingChange&) { return 0; }
    static int waits(const SessionEnd&) { return 0; }
    static int waits(const Bell&) { return 0; }
    template <typename Waiting>
    static int waits(const Waiting&) {
        return 1;
    }
};

}  // namespace

int keyWaitsOf(const Outcome& outcome) {
    return std::visit([](const auto& shown) { return OutcomeScreen::waits(shown); }, outcome);
}

bool ringsBell(const Outcome& outcome, int part) {
    if (const auto* message = std::get_if<Message>(&outcome)) return message->kind == Message::Kind::error;
    if (std::holds_alternative<QuitQuestion>(outcome)) return true;
    // The first of the two waits of each line that cannot be done.
    if (const auto* readout = std::get_if<VswrReadout>(&outcome)) {
        int first = 0;
        for (const VswrReadout::Line& line : readout->lines) {
            if (!line.reading && part == first) return true;
            first += line.reading ? 1 : 2;
        }
    }
    return false;
}

void drawOutcome(Console& console, const Outcome& outcome, int part) {
    std::visit([screen = OutcomeScreen{console, part}](const auto& shown) mutable { screen.draw(shown); }, outcome);
}

void drawAnswerPrompt(Console& console, const Question& question) { console.writeText(question.prompt); }

void drawPromptGlyph(Console& console) {
    console.moveTo(promptRow, promptColumn);
    console.writeText(glyph::prompt);
}

void blankPromptArea(Console& console) {
    console.moveTo(promptRow, promptColumn);
    console.writeText(std::string(promptAreaWidth, ' '));
}

void printRegisterLine(Console& console, const RegisterLine& line) {
    console.writeText(line.resistance);
    console.setColor(brightWhite);
    console.writeText(line.formSign);
    console.setColor(white);
    console.writeText(line.jPart);
    console.writeText(line.reactance);
}

void drawTapeBlock(Console& console, const TapeBlock& block) {
    struct OnTheConsole {
        Console& console;
        void piece(std::string_view text, bool bright) {
            console.setColor(bright ? brightWhite : white);
            console.writeText(text);
        }
        void rowEnd() { console.newLine(); }
    } sink{console};
    console.moveTo(promptRow, tapeLabelColumn);
    layTapeBlock(block.label, registerLine(block.y), registerLine(block.x), sink);
    for (int i = 0; i < 3; ++i) console.newLine();
}

void drawStatusLine(Console& console, const Settings& settings) {
    console.moveTo(messageRow, 1);
    const auto pieces = settingsTexts(settings);
    for (const std::string& piece : pieces) {
        if (&piece != pieces.data()) writeStatusPiece(console, {" ", black, black});
        writeStatusPiece(console, {piece, black, cyan});
    }
    for (const StatusPiece& piece : keyLegend) writeStatusPiece(console, piece);
    console.setColor(white, black);
}
