#include "record/outcome_json.h"

#include <cstring>

#include "core/e_series.h"
#include "core/ladder_network.h"
#include "core/network_character.h"
#include "outcome/shown_text.h"
#include "record/json_line.h"
#include "text/blanks.h"

namespace {

// A quantity with a unit: -0 is written as 0.
JsonLine& quantity(JsonLine& json, std::string_view name, double value) { return json.number(name, value + 0.0); }

const char* componentName(Component component) {
    switch (component) {
    case Component::inductor: return "L";
    case Component::capacitor: return "C";
    case Component::resistor: break;
    }
    return "R";
}

const char* valueName(Component component) {
    switch (component) {
    case Component::inductor: return "inductanceH";
    case Component::capacitor: return "capacitanceF";
    case Component::resistor: break;
    }
    return "resistanceOhm";
}

// "elements": each element of a ladder, from the load outward, with its value and its Q where it has one.
void writeLadderElements(JsonLine& json, const LadderNetwork& network) {
    json.openArray("elements");
    for (const LadderElement& element : network) {
        json.openElement().text("place", element.place == NetworkElement::Place::series ? "series" : "shunt");
        json.text("component", componentName(element.component));
        quantity(json, valueName(element.component), element.value);
        if (element.q) json.number("q", *element.q);
        json.close();
    }
    json.close();
}

// The members of a network in front of a load: its elements, its input impedance, the VSWR and return
// loss that gives against Z0 (a return loss of null for a perfect match), and the power lost in it.
void writeNetworkInFront(JsonLine& json, const NetworkInFront& network) {
    writeLadderElements(json, network.network);
    json.openObject("input");
    quantity(json, "resistanceOhm", network.response.resistance);
    quantity(json, "reactanceOhm", network.response.reactance).close();
    if (network.match) {
        json.number("vswr", network.match->vswr.computed);
        if (network.match->returnLoss) quantity(json, "returnLossDb", network.match->returnLoss->computed);
        else json.null("returnLossDb");
    } else {
        json.null("vswr").null("returnLossDb");
    }
    if (network.response.powerLossDb) quantity(json, "powerLossDb", *network.response.powerLossDb);
    else json.null("powerLossDb");
}

// What N's solution is and, where parts are chosen, its network as built: "ideal" of the ideal values
// (with the Qs given), "rounded" of the parts of the series chosen.
void writeBuiltSolution(JsonLine& json, const MatchingReadout::Built& built, const PartsChoice& parts) {
    json.text("kind", passBandName(built.character.passBand)).flag("passesDc", built.character.passesDc);
    json.number("loadedQ", built.character.loadedQ);
    if (!parts.anyGiven()) return;
    json.openObject("ideal");
    writeNetworkInFront(json, built.ideal);
    json.close();
    if (!built.rounded) return;
    json.openObject("rounded");
    writeNetworkInFront(json, *built.rounded);
    json.close();
}

// The members of each kind of outcome, after "key" and "type".
class OutcomeMembers {
public:
    OutcomeMembers(JsonLine& json, OutcomeJson& writer) : json_(json), writer_(writer) {}

    void operator()(const TapeBlock& block) {
        json_.text("type", "tape").text("label", shown(block.label));
        writeRegister("y", block.y);
        writeRegister("x", block.x);
    }

    void operator()(const Message& message) {
        json_.text("type", "message").text("text", messageWords(message.text, writer_.encoding()));
        json_.flag("error", message.kind == Message::Kind::error).text("kind", kindName(message.kind));
    }

    void operator()(const QualityFactorReadout& readout) {
        readoutStart("Q");
        writeHeld("q", readout.q);
        json_.text("line", shown(shownText(readout)));
    }

    void operator()(const VswrReadout& readout) {
        readoutStart("W").openArray("lines");
        for (const VswrReadout::Line& line : readout.lines) {
            json_.openElement().flag("againstZ0", line.againstZ0).number("z0", line.referenceImpedance);
            if (line.reading) {
                writeHeld("vswr", line.reading->vswr);
                if (line.reading->returnLoss)
                    writeHeld("returnLoss", *line.reading->returnLoss);
                else
                    json_.null("returnLoss");
            } else {
                json_.null("vswr").null("returnLoss");
            }
            json_.text("line", shown(shownText(line))).close();
        }
        json_.close();
    }

    void operator()(const ElementReadout& readout) {
        readoutStart("X").number("value", readout.element.value);
        json_.text("unit", std::string_view(&readout.element.unit, 1)).text("line", shown(shownText(readout)));
    }

    void operator()(const LineLengthReadout& readout) {
        readoutStart("L").number("millimetres", readout.millimetres).text("line", shown(shownText(readout)));
    }

    void operator()(const MemoryReadout& readout) {
        readoutStart("?").count("memory", static_cast<std::size_t>(readout.memory));
        writeRegister("value", readout.value);
        json_.text("line", shown(shownText(readout)));
    }

    void operator()(const MatchingReadout& readout) {
        readoutStart("N").number("z0", readout.z0).openArray("solutions");
        for (std::size_t i = 0; i < readout.solutions.size(); ++i) {
            json_.openElement().openArray("elements");
            for (const MatchingReadout::Element& element : readout.solutions[i]) {
                json_.openElement().text("place", element.element.place == NetworkElement::Place::series ? "series" : "shunt");
                json_.number("reactance", element.element.reactance);
                json_.text("component", element.component.unit == 'F' ? "C" : "L").number("value", element.component.value);
                json_.close();
            }
            json_.close().text("line", shown(shownText(readout, i)));
            if (i < readout.built.size()) writeBuiltSolution(json_, readout.built[i], readout.parts);
            json_.close();
        }
        json_.close();
        if (readout.parts.series) json_.text("series", eSeriesName(*readout.parts.series));
    }

    void operator()(const ReflectionReadout& readout) {
        readoutStart("G").number("z0", readout.z0).number("magnitude", readout.reflection.magnitude);
        json_.number("angleDegrees", readout.reflection.angleDegrees);
        json_.number("mismatchLossDb", readout.reflection.mismatchLossDb).text("line", shown(shownText(readout)));
    }

    void operator()(const AdmittanceReadout& readout) {
        readoutStart("A").number("conductance", readout.admittance.conductance);
        json_.number("susceptance", readout.admittance.susceptance).text("line", shown(shownText(readout)));
    }

    void operator()(const SettingChange& change) {
        json_.text("type", "setting").text("setting", settingName(change.setting)).number("value", change.value);
    }

    void operator()(const SessionEnd& end) {
        json_.text("type", "end").flag("quit", end.quitConfirmed);
        if (end.quitConfirmed) return;
        json_.text("waiting", waitingName(end.waiting));
        if (end.command != 0) json_.text("command", shown(std::string_view(&end.command, 1)));
    }

    // Only the screen shows these (isScreenOnly): append leaves them out.
    void operator()(const Question&) {}
    void operator()(const QuitQuestion&) {}
    void operator()(const StatusLine&) {}
    void operator()(const HelpScreen&) {}

private:
    // The text as the screen shows it, valid until the next call.
    std::string_view shown(std::string_view codes) {
        shown_.clear();
        appendGlyphText(codes, writer_.encoding(), shown_);
        return shown_;
    }

    // The value as computed (null where it overflowed), and "NAMEAtCeiling" where the screen shows it
    // held at its ceiling.
    void writeHeld(const char* name, const HeldValue& value) {
        json_.number(name, value.computed);
        if (value.atCeiling()) json_.flag(std::string(name) + "AtCeiling", true);
    }

    JsonLine& readoutStart(const char* command) { return json_.text("type", "readout").text("command", command); }

    void writeRegister(const char* name, const ImpedanceRegister& r) {
        json_.openObject(name).text("form", formName(r.form));
        json_.number("resistance", r.resistance).number("reactance", r.reactance);
        json_.text("text", writer_.registerText(r)).close();
    }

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

    JsonLine& json_;
    OutcomeJson& writer_;
    std::string shown_;  // the text of the member being written
};

}  // namespace

std::string messageWords(std::string_view text, GlyphEncoding encoding) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    std::string shown;
    appendGlyphText(withoutTrailingBlanks(text.substr(start)), encoding, shown);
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

void OutcomeJson::append(const Outcome& outcome, std::size_t key, std::string& text) {
    if (isScreenOnly(outcome)) return;
    JsonLine json(text);
    json.count("key", key);
    if (point_) json.count("point", point_->number).number("frequency", point_->frequency);
    std::visit(OutcomeMembers(json, *this), outcome);
    json.finish();
}

std::string_view OutcomeJson::registerText(const ImpedanceRegister& r) {
    // The same bits give the same text; -0 and 0 differ in a reactance's sign.
    const auto same = [&r](const ImpedanceRegister& kept) {
        return std::memcmp(&kept.resistance, &r.resistance, sizeof r.resistance) == 0 &&
               std::memcmp(&kept.reactance, &r.reactance, sizeof r.reactance) == 0 && kept.form == r.form;
    };
    for (ShownRegister& kept : shown_)
        if (!kept.text.empty() && same(kept.value)) return kept.text;
    ShownRegister& fresh = shown_[nextShown_];
    nextShown_ = (nextShown_ + 1) % std::size(shown_);
    const RegisterLine line = registerLine(r);
    fresh.value = r;
    fresh.text.clear();
    for (const std::string* part : {&line.resistance, &line.formSign, &line.jPart, &line.reactance})
        appendGlyphText(*part, encoding_, fresh.text);
    return fresh.text;
}

void appendMatchChoiceJson(const MatchChoice& choice, std::string& text) {
    JsonLine json(text);
    json.count("key", 0).text("type", "match");
    quantity(json, "frequencyHz", choice.frequency);
    json.count("solution", choice.solution).text("network", choice.spec);
    if (choice.series) json.text("series", eSeriesName(*choice.series));
    json.finish();
}

void appendNetworkJson(std::optional<std::size_t> point, double frequency, const ImpedanceRegister& load,
                       const NetworkInFront& network, std::string& text) {
    JsonLine json(text);
    json.count("key", 0);
    if (point) json.count("point", *point);
    quantity(json, "frequencyHz", frequency).text("type", "network");
    json.openObject("load");
    quantity(json, "resistanceOhm", load.resistance);
    quantity(json, "reactanceOhm", load.reactance).close();
    writeNetworkInFront(json, network);
    json.finish();
}

void appendBandSummaryJson(const BandSummary& summary, std::string& text) {
    JsonLine json(text);
    json.count("key", 0).text("type", "band summary");
    if (summary.minimum) {
        json.number("minimumVswr", summary.minimum->vswr);
        quantity(json, "minimumFrequencyHz", summary.minimum->frequency);
    } else {
        json.null("minimumVswr").null("minimumFrequencyHz");
    }
    json.openArray("spans");
    for (const VswrSpans& limit : summary.spans)
        for (const FrequencySpan& span : limit.spans) {
            json.openElement().number("vswrAtMost", limit.limit);
            quantity(json, "fromHz", span.from);
            quantity(json, "toHz", span.to);
            quantity(json, "widthHz", span.to - span.from).close();
        }
    json.close().finish();
}
