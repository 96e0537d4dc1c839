#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/calculator_state.h"
#include "core/derived_quantities.h"
#include "core/impedance_register.h"
#include "core/matching.h"
#include "core/network_character.h"
#include "core/network_parts.h"

// What the calculator shows of its work: each result of an entry or a command, each question it asks and
// the status line, in the order the screen shows them. Each outcome carries its numbers; shown_text.h
// gives the exact text the screen shows for it, so that whatever else observes a session writes what the
// user saw.

// A new block of the register tape, after an entry or a command that changed X or Y, and at start-up.
struct TapeBlock {
    std::string label;    // on the Y row: the command's key, "X * 2" for a factor, empty for an entry
    ImpedanceRegister y;  // as the tape shows them: tiny values are 0 (clampTinyValues)
    ImpedanceRegister x;
};

// A message: on row 25 until a key is pressed, or inside a dialog on the line below a refused answer.
struct Message {
    enum class Kind {
        error,     // white on red, with the bell
        notice,    // black on cyan
        inDialog,  // in the dialog's colours, after which the dialog asks again ("Redo from start")
    };
    Kind kind;
    std::string text;
};

// The read-outs, each on row 25 in black on cyan until a key is pressed.

// Q: the quality factor of X, shown held at its ceiling.
struct QualityFactorReadout {
    HeldValue q;
};

// W: the match of X (in series form) against Z0 and, when Z0 is not 50 ohms, against 50 ohms, one line
// after the other.
struct VswrReadout {
    struct Line {
        bool againstZ0;                       // the line against Z0, else the one against 50 ohms
        double referenceImpedance;            // ohms
        std::optional<MatchReading> reading;  // none when the load reflects everything: "Can't be done"
    };
    std::vector<Line> lines;
};

// X: the capacitance or inductance that has the reactance of X at the frequency.
struct ElementReadout {
    ReactiveElement element;
    double frequency;  // hertz
};

// L: the length of shorted line that has the reactance of X, with the settings it depends on.
struct LineLengthReadout {
    double millimetres;
    Settings settings;
};

// ?: the impedance held in a memory.
struct MemoryReadout {
    int memory;  // 1 to 9
    ImpedanceRegister value;
};

// N: the lossless L-networks that match X (in series form) to Z0 at the frequency, one line each; none
// when X is matched already (the screen then shows the notice that says so, and nothing of this).
struct MatchingReadout {
    // An element of a network with the capacitor or inductor that has its reactance at the frequency.
    struct Element {
        NetworkElement element;
        ReactiveElement component;
    };
    using Solution = std::vector<Element>;  // from the load outward

    double z0;         // ohms
    double frequency;  // hertz
    std::vector<Solution> solutions;

    // Of each solution, in the same order: what it is, and the network as built of the parts chosen
    // (the ideal values with the Qs given, and rounded to the series where one is chosen).
    struct Built {
        NetworkCharacter character;
        NetworkInFront ideal;
        std::optional<NetworkInFront> rounded;
        const NetworkInFront& applied() const { return rounded ? *rounded : ideal; }
    };
    std::vector<Built> built;
    PartsChoice parts;  // as the session was started with
};

// G: the reflection coefficient of X (in series form) against Z0.
struct ReflectionReadout {
    double z0;  // ohms
    Reflection reflection;
};

// A: the admittance of X.
struct AdmittanceReadout {
    Admittance admittance;
};

// A setting that the F, Z or V dialog has changed, with its new value (the status line shows it).
struct SettingChange {
    enum class Setting { frequency, z0, velocityFactor };
    Setting setting;
    double value;  // hertz, ohms, or the ratio of the velocity factor
};

// A question of a command on the message line, in black on cyan: the heading, then the prompt behind
// which the answer is typed (the command's row says what kind of answer it takes).
struct Question {
    std::string heading;  // from column 1 of the message line
    std::string prompt;   // behind the heading, and alone again after "Redo from start"
};

// The quit question, on the message line in white on red with the bell: Y or y confirms it.
struct QuitQuestion {};

// Row 25 as the status line: the settings and the key legend. Comes back after every result and question.
struct StatusLine {
    Settings settings;
};

// The help screen over the register tape, until a key brings the tape back.
struct HelpScreen {};

// The bell, with an error, the quit question, a refused answer or a key that does not fit the line.
struct Bell {};

// What a session waits for when it reads a key: where it stands if the keys run out there.
enum class Waiting {
    commandKey,       // the command prompt
    keyAfterOutcome,  // a message or a read-out on row 25 waits for its key
    quitAnswer,       // the quit question waits for Y or another key
    keyAfterHelp,     // the help screen waits for a key
    restOfEntry,      // an impedance typed in part
    dialogAnswer,     // a dialog asks for a value: a number for F, Z, V, T, * and /, a memory for M, R and ?
};

// The end of a session: the user has confirmed the quit dialog, or the keys have run out.
struct SessionEnd {
    bool quitConfirmed;
    Waiting waiting = Waiting::commandKey;  // where the keys ran out
    char command = 0;  // the key of the command that waited there, 0 at the prompt and in an entry
};

using Outcome = std::variant<TapeBlock, Message, QualityFactorReadout, VswrReadout, ElementReadout,
                             LineLengthReadout, MemoryReadout, MatchingReadout, ReflectionReadout, AdmittanceReadout,
                             SettingChange, SessionEnd, Question, QuitQuestion, StatusLine, HelpScreen, Bell>;

// The outcomes that only the screen shows: the questions, the status line, the help screen and the bell.
// The tape log and JSON record the others.
inline bool isScreenOnly(const Outcome& outcome) {
    return std::holds_alternative<Question>(outcome) || std::holds_alternative<QuitQuestion>(outcome) ||
           std::holds_alternative<StatusLine>(outcome) || std::holds_alternative<HelpScreen>(outcome) ||
           std::holds_alternative<Bell>(outcome);
}

// The refusal of a command whose operands do not allow it, or whose result would leave the double range.
inline constexpr std::string_view cantBeDone = "Can't be done";
