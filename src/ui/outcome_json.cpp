/*
 * Builds one JSON object for an outcome. outcomeJson writes the key count, std::visit picks the
 * OutcomeMembers overload for the alternative held, and that overload adds its members to the same
 * JsonLine before finish gives the text. Because the line is shared, whatever an overload opens it
 * must also close. Numbers come from the outcome's own fields, while displayed texts pass through
 * the glyph encoding.
 */
#include "ui/outcome_json.h"

#include "ui/json_line.h"

namespace {

// The members of each kind of outcome, after "key" and "type".
class OutcomeMembers {
public:
    OutcomeMembers(JsonLine& json, GlyphEncoding encoding) : json_(json), encoding_(encoding) {}

    void operator()(const TapeBlock& block) {
        json_.text("type", "tape").text("label", shown(block.label));
        writeRegister("y", block.y);
        writeRegister("x", block.x);
    }

    void operator()(const Message& message) {
        json_.text("type", "message").text("text", messageWords(message.text, encoding_));
        // "Redo from start" inside a dialog has the error flag false and the kind "dialog"; only
        // Kind::error sets the flag.
        json_.flag("error", message.kind == Message::Kind::error).text("kind", kindName(message.kind));
    }

    void operator()(const QualityFactorReadout& readout) {
        readoutStart("Q").number("q", readout.q).text("line", shown(shownText(readout)));
    }

    void operator()(const VswrReadout& readout) {
        readoutStart("W").openArray("lines");
        for (const VswrReadout::Line& line : readout.lines) {
            json_.openElement().flag("againstZ0", line.againstZ0).number("z0", line.referenceImpedance);
            // Both members are written in every case, so a reader can count on them: a missing
            // return loss is null beside a real VSWR, and a line without a reading has null for
            // both.
            if (line.reading) {
                json_.number("vswr", line.reading->vswr);
                if (line.reading->returnLoss)
                    json_.number("returnLoss", *line.reading->returnLoss);
                else
                    json_.null("returnLoss");
            } else {
                json_.null("vswr").null("returnLoss");
            }
            // Closes this line's element; the array itself is closed after the loop.
            json_.text("line", shown(shownText(line))).close();
        }
        json_.close();
    }

    void operator()(const ElementReadout& readout) {
        readoutStart("X").number("value", readout.element.value);
        json_.text("unit", std::string(1, readout.element.unit)).text("line", shown(shownText(readout)));
    }

    void operator()(const LineLengthReadout& readout) {
        readoutStart("L").number("millimetres", readout.millimetres).text("line", shown(shownText(readout)));
    }

    void operator()(const MemoryReadout& readout) {
        // The memory number is 1 to 9, so the cast to an unsigned type loses nothing.
        readoutStart("?").count("memory", static_cast<std::size_t>(readout.memory));
        writeRegister("value", readout.value);
        json_.text("line", shown(shownText(readout)));
    }

    void operator()(const SettingChange& change) {
        json_.text("type", "setting").text("setting", settingName(change.setting)).number("value", change.value);
    }

    void operator()(const SessionEnd& end) {
        json_.text("type", "end").flag("quit", end.quitConfirmed);
        // A confirmed quit has no place where the keys ran out, so the record ends here.
        if (end.quitConfirmed) return;
        json_.text("waiting", waitingName(end.waiting));
        // 0 stands for no command, as at the prompt or in an entry; the member is then left out
        // instead of holding a NUL character.
        if (end.command != 0) json_.text("command", shown(std::string(1, end.command)));
    }

private:
    std::string shown(const std::string& codes) const {
        std::string text;
        appendGlyphText(codes, encoding_, text);
        return text;
    }

    // Returns the line so that the caller can chain the members of its own read-out.
    JsonLine& readoutStart(const char* command) { return json_.text("type", "readout").text("command", command); }

    // Writes a nested object with the raw form and numbers beside the register text as displayed,
    // and closes it, so the caller goes on in the outer object.
    void writeRegister(const char* name, const ImpedanceRegister& r) {
        json_.openObject(name).text("form", formName(r.form));
        json_.number("resistance", r.resistance).number("reactance", r.reactance);
        json_.text("text", shown(registerLine(r).text())).close();
    }

    // The last enumerator breaks out to the final return, so every path gives a string; the other
    // name functions follow the same pattern.
    static const char* formName(Form form) {
        switch (form) {
        case Form::series: return "series";
        case Form::parallel: return "parallel";
        case Form::empty: break;
        }
        return "empty";
    }

    static const char* kindName(Message::Kind kind) {
        switch (kind) {
        case Message::Kind::error: return "error";
        case Message::Kind::notice: return "notice";
        case Message::Kind::inDialog: break;
        }
        return "dialog";
    }

    static const char* settingName(SettingChange::Setting setting) {
        switch (setting) {
        case SettingChange::Setting::frequency: return "frequency";
        case SettingChange::Setting::z0: return "z0";
        case SettingChange::Setting::velocityFactor: break;
        }
        return "velocityFactor";
    }

    // A reference, so the line must outlive this visitor; outcomeJson keeps it as a local and uses
    // the visitor only for the visit.
    JsonLine& json_;
    GlyphEncoding encoding_;
};

}  // namespace

std::string messageWords(std::string_view text, GlyphEncoding encoding) {
    const std::size_t start = text.find_first_not_of(' ');
    // A text that is empty or all blanks must leave here, since substr throws when it starts at
    // npos.
    if (start == std::string_view::npos) return "";
    std::string shown;
    // For " Empty memory" the start is 1 and the last letter is at 12, so 12 + 1 - 1 = 12
    // characters are kept.
    appendGlyphText(text.substr(start, text.find_last_not_of(' ') + 1 - start), encoding, shown);
    return shown;
}

const char* waitingName(Waiting waiting) {
    switch (waiting) {
    case Waiting::commandKey: return "prompt";
    case Waiting::keyAfterOutcome: return "result";
    case Waiting::quitAnswer: return "quit question";
    case Waiting::keyAfterHelp: return "help screen";
    case Waiting::restOfEntry: return "entry";
    case Waiting::dialogAnswer: break;
    }
    return "dialog";
}

std::string outcomeJson(const Outcome& outcome, std::size_t key, GlyphEncoding encoding) {
    JsonLine json;
    json.count("key", key);
    std::visit(OutcomeMembers(json, encoding), outcome);
    return json.finish();
}
