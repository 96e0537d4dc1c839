#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/derived_quantities.h"
#include "core/impedance_register.h"

// What the calculator shows of its work: each result of an entry or a command, in the order the screen
// shows them. Each outcome carries its numbers; the functions at the end give the exact text the screen
// shows for it, so that whatever else observes a session writes what the user saw.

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
};

// L: the length of shorted line that has the reactance of X.
struct LineLengthReadout {
    double millimetres;
};

// ?: the impedance held in a memory.
struct MemoryReadout {
    int memory;  // 1 to 9
    ImpedanceRegister value;
};

// A setting that the F, Z or V dialog has changed, with its new value (the status line shows it).
struct SettingChange {
    enum class Setting { frequency, z0, velocityFactor };
    Setting setting;
    double value;  // hertz, ohms, or the ratio of the velocity factor
};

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
                             LineLengthReadout, MemoryReadout, SettingChange, SessionEnd>;

// The refusal of a command whose operands do not allow it, or whose result would leave the double range.
inline constexpr std::string_view cantBeDone = "Can't be done";

// ----- the texts shown --------------------------------------------------------------------------------

// A register as the tape and the memory view show it: 23 characters unless a number overflows.
struct RegisterLine {
    std::string resistance;  // the engineering display of the resistance
    std::string formSign;    // a blank and "+" for series form, "&" for parallel form, "*" for none: bright
                             // white on the screen
    std::string jPart;       // " -j" for a negative reactance, else "  j"
    std::string reactance;   // the engineering display of the reactance's magnitude
    std::string text() const { return resistance + formSign + jPart + reactance; }
};

RegisterLine registerLine(const ImpedanceRegister& r);

// Row 25 from column 1 as each outcome shows it, left of the press-Enter prompt; for a message inside a
// dialog, the line it is written on. Texts are code-page-437 bytes.
std::string shownText(const Message& message);
std::string shownText(const QualityFactorReadout& readout);
std::string shownText(const VswrReadout::Line& line);  // a line without a reading shows "Can't be done"
std::string shownText(const ElementReadout& readout);
std::string shownText(const LineLengthReadout& readout);
std::string shownText(const MemoryReadout& readout);
// A setting as the status line shows it: "F=" and the frequency with "Hz", "Z=" and Z0 with the omega,
// "V=" and the velocity factor.
std::string shownText(const SettingChange& change);

// The rows of the tape that a block takes, as drawTapeBlock writes them (in one colour): the label from
// column 20, then "Y  " and the Y register line from column 39, on a row of its own when the label
// reaches column 39, and "X  " and the X register line on the next row; a text that passes column 80
// goes on at column 1 of the row below. Trailing blanks are left off.
std::vector<std::string> shownRows(const TapeBlock& block);
