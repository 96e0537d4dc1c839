/*
 * Turns the outcomes of a session, and the results worked out from them, into JSON lines added to
 * the caller's text. OutcomeJson::append writes the members that outcome lines share, the key and
 * for a band the point and its frequency, and then visits the outcome with OutcomeMembers, which
 * adds those of its kind. The writer keeps two things between lines: the frequency in force at the
 * point, and the register texts it made last. The free functions at the end write their lines
 * without that state, under key 0.
 */
#include "record/outcome_json.h"

#include <cstring>

#include "core/e_series.h"
#include "core/ladder_network.h"
#include "core/network_character.h"
#include "outcome/shown_text.h"
#include "record/json_line.h"
#include "text/blanks.h"

namespace {

// The member name carries the unit, so a reader of the line needs no separate unit member. The
// resistor leaves the switch and takes the return below it, which also gives the function a value
// on every path.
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
        json.text("component", componentLetter(element.component));
        json.number(valueName(element.component), element.value);
        // An element without a Q gets no "q" member at all, unlike the return loss and power loss
        // of a network, which are written as null.
        if (element.q) json.number("q", *element.q);
        json.close();
    }
    json.close();
}

// The members of a network in front of a load: its elements, its input impedance, the VSWR and return
// loss that gives against Z0 (a return loss of null for a perfect match), and the power lost in it.
void writeNetworkInFront(JsonLine& json, const NetworkInFront& network) {
    // The members go into whichever object is open: "ideal" or "rounded" in a solution, or the
    // line itself in appendNetworkJson. The caller opens and closes that object.
    writeLadderElements(json, network.network);
    json.openObject("input");
    json.number("resistanceOhm", network.response.resistance);
    json.number("reactanceOhm", network.response.reactance).close();
    // Without a match both members are null; with a match but no return loss, only "returnLossDb"
    // is. The "vswr" member tells the two cases apart, as long as its value is finite.
    if (network.match) {
        json.number("vswr", network.match->vswr.computed);
        if (network.match->returnLoss) json.number("returnLossDb", network.match->returnLoss->computed);
        else json.null("returnLossDb");
    } else {
        json.null("vswr").null("returnLossDb");
    }
    if (network.response.powerLossDb) json.number("powerLossDb", *network.response.powerLossDb);
    else json.null("powerLossDb");
}

// What N's solution is and, where parts are chosen, its network as built: "ideal" of the ideal values
// (with the Qs given), "rounded" of the parts of the series chosen.
void writeBuiltSolution(JsonLine& json, const MatchingReadout::Built& built, const PartsChoice& parts) {
    // These members land in the solution's own object, which already has an "elements" array. The
    // networks as built have one each too, so they go into objects of their own, where the names
    // cannot collide.
    json.text("kind", passBandName(built.character.passBand)).flag("passesDc", built.character.passesDc);
    json.number("loadedQ", built.character.loadedQ);
    if (!parts.anyGiven()) return;
    json.openObject("ideal");
    writeNetworkInFront(json, built.ideal);
    json.close();
    // "ideal" is written whenever any part choice is given, "rounded" only when a rounded network
    // exists, so a reader must allow for the first without the second.
    if (!built.rounded) return;
    json.openObject("rounded");
    writeNetworkInFront(json, *built.rounded);
    json.close();
}

// The members of each kind of outcome, after "key" and "type". A member with a unit names it:
// frequencyHz, z0Ohm, resistanceOhm, lengthMm, returnLossDb, angleDeg, inductanceH, ...
class OutcomeMembers {
public:
    // `frequencyTagged`: the line names the frequency in force already (that of a point of a band), so an
    // outcome's own frequencyHz, which is the same, is not written twice.
    OutcomeMembers(JsonLine& json, OutcomeJson& writer, bool frequencyTagged)
        : json_(json), writer_(writer), frequencyTagged_(frequencyTagged) {}

    void operator()(const TapeBlock& block) {
        json_.text("type", "tape").text("label", shown(block.label));
        writeRegister("y", block.y);
        writeRegister("x", block.x);
    }

    void operator()(const Message& message) {
        // The words come trimmed from messageWords rather than through shown, which would keep the
        // blanks around them.
        json_.text("type", "message").text("text", messageWords(message.text, writer_.encoding()));
        json_.flag("error", message.kind == Message::Kind::error).text("kind", kindName(message.kind));
    }

    void operator()(const QualityFactorReadout& readout) {
        readoutStart("Q");
        writeHeld("q", readout.q);
        json_.text("line", shown(shownText(readout)));
    }

    void operator()(const VswrReadout& readout) {
        readoutStart("W");
        // Z0 is lifted to the level of the read-out from the line measured against it, so a reader
        // can find it without searching "lines". If no line is against Z0, the member is absent
        // here, while each entry of "lines" still names its own reference impedance.
        for (const VswrReadout::Line& line : readout.lines)
            if (line.againstZ0) json_.number("z0Ohm", line.referenceImpedance);
        json_.openArray("lines");
        for (const VswrReadout::Line& line : readout.lines) {
            json_.openElement().flag("againstZ0", line.againstZ0).number("z0Ohm", line.referenceImpedance);
            if (line.reading) {
                writeHeld("vswr", line.reading->vswr);
                if (line.reading->returnLoss)
                    writeHeld("returnLossDb", *line.reading->returnLoss);
                else
                    json_.null("returnLossDb");
            } else {
                // A line without a reading keeps both members, as null, so each entry of "lines"
                // has them.
                json_.null("vswr").null("returnLossDb");
            }
            json_.text("line", shown(shownText(line))).close();
        }
        json_.close();
    }

    void operator()(const ElementReadout& readout) {
        readoutStart("X");
        writeFrequency(readout.frequency);
        writeComponent(readout.element);
        json_.text("line", shown(shownText(readout)));
    }

    void operator()(const LineLengthReadout& readout) {
        readoutStart("L");
        writeFrequency(readout.settings.frequency);
        json_.number("z0Ohm", readout.settings.z0).number("velocityFactor", readout.settings.velocityFactor);
        json_.number("lengthMm", readout.millimetres).text("line", shown(shownText(readout)));
    }

    void operator()(const MemoryReadout& readout) {
        readoutStart("?").count("memory", static_cast<std::size_t>(readout.memory));
        writeRegister("value", readout.value);
        json_.text("line", shown(shownText(readout)));
    }

    void operator()(const MatchingReadout& readout) {
        readoutStart("N");
        writeFrequency(readout.frequency);
        // "matched" is derived: an empty list of solutions means that no network is needed, and
        // "solutions" is then written as an empty array.
        json_.number("z0Ohm", readout.z0).flag("matched", readout.solutions.empty()).openArray("solutions");
        for (std::size_t i = 0; i < readout.solutions.size(); ++i) {
            json_.openElement().openArray("elements");
            for (const MatchingReadout::Element& element : readout.solutions[i]) {
                json_.openElement().text("place", element.element.place == NetworkElement::Place::series ? "series" : "shunt");
                json_.number("reactanceOhm", element.element.reactance);
                writeComponent(element.component);
                json_.close();
            }
            // This close ends the "elements" array; the solution's object stays open for its line
            // and the network as built, until the close at the end of the loop body.
            json_.close().text("line", shown(shownText(readout, i)));
            // The networks as built pair with the solutions by index. The list may be shorter, and
            // a solution beyond its end is written without them.
            if (i < readout.built.size()) writeBuiltSolution(json_, readout.built[i], readout.parts);
            json_.close();
        }
        json_.close();
        if (readout.parts.series) json_.text("series", eSeriesName(*readout.parts.series));
    }

    void operator()(const ReflectionReadout& readout) {
        const Reflection& gamma = readout.reflection;
        readoutStart("G").number("z0Ohm", readout.z0).number("magnitude", gamma.magnitude);
        json_.number("angleDeg", gamma.angleDegrees).number("real", gamma.real).number("imaginary", gamma.imaginary);
        json_.number("mismatchLossDb", gamma.mismatchLossDb).text("line", shown(shownText(readout)));
    }

    void operator()(const AdmittanceReadout& readout) {
        readoutStart("A").number("conductanceS", readout.admittance.conductance);
        json_.number("susceptanceS", readout.admittance.susceptance).text("line", shown(shownText(readout)));
    }

    void operator()(const SettingChange& change) {
        json_.text("type", "setting");
        switch (change.setting) {
        case SettingChange::Setting::frequency:
            json_.text("setting", "frequency");
            // On a line of a band point this writes nothing: append has already stored the new
            // frequency in the point and written it at the head of the line.
            writeFrequency(change.value);
            return;
        case SettingChange::Setting::z0: json_.text("setting", "z0").number("z0Ohm", change.value); return;
        case SettingChange::Setting::velocityFactor:
            json_.text("setting", "velocityFactor").number("velocityFactor", change.value);
            return;
        }
    }

    // No "command" here, so that a filter on it finds the read-outs alone.
    void operator()(const SessionEnd& end) {
        json_.text("type", "end").flag("quit", end.quitConfirmed);
        // A confirmed quit leaves nothing waiting. Otherwise the line tells what the session was
        // still waiting for when the keys ended.
        if (end.quitConfirmed) return;
        json_.text("waiting", waitingName(end.waiting));
        // A command of 0 stands for none. Any other is a single character, passed as a view of
        // length 1 because no terminator follows it.
        if (end.command != 0) json_.text("waitingCommand", shown(std::string_view(&end.command, 1)));
    }

    // Only the screen shows these (isScreenOnly): append leaves them out.
    void operator()(const Question&) {}
    // std::visit needs an overload for every kind of outcome, so these must stay although append
    // returns before the visit.
    void operator()(const QuitQuestion&) {}
    void operator()(const StatusLine&) {}
    void operator()(const HelpScreen&) {}
    void operator()(const Bell&) {}

private:
    // The text as the screen shows it, valid until the next call.
    std::string_view shown(std::string_view codes) {
        // One buffer serves every call, so a result must be written out before shown is called
        // again; two calls in one chain of members could overwrite each other's text.
        shown_.clear();
        appendGlyphText(codes, writer_.encoding(), shown_);
        return shown_;
    }

    // The value as computed (null where it overflowed), and "NAMEAtCeiling" where the screen shows it
    // held at its ceiling.
    void writeHeld(const char* name, const HeldValue& value) {
        // The number is the computed value, not the ceiling the screen shows. The extra flag is
        // written only when true, so its absence means that the value was not held.
        json_.number(name, value.computed);
        if (value.atCeiling()) json_.flag(std::string(name) + "AtCeiling", true);
    }

    JsonLine& readoutStart(const char* command) { return json_.text("type", "readout").text("command", command); }

    void writeFrequency(double hertz) {
        // Every outcome with a frequency of its own goes through here, which keeps "frequencyHz"
        // from appearing twice in one object.
        if (!frequencyTagged_) json_.number("frequencyHz", hertz);
    }

    // A capacitor or an inductor, named as the networks name them, with its value in its unit.
    void writeComponent(const ReactiveElement& element) {
        // Only the unit 'F' makes a capacitor; any other unit is written as an inductor, in
        // henries.
        const Component component = element.unit == 'F' ? Component::capacitor : Component::inductor;
        json_.text("component", componentLetter(component)).number(valueName(component), element.value);
    }

    void writeRegister(const char* name, const ImpedanceRegister& r) {
        // The numbers are written for an empty register too, so a reader must look at "form"
        // before using them.
        json_.openObject(name).text("form", formName(r.form));
        json_.number("resistanceOhm", r.resistance).number("reactanceOhm", r.reactance);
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

    JsonLine& json_;
    OutcomeJson& writer_;
    bool frequencyTagged_;
    std::string shown_;  // the text of the member being written
};

}  // namespace

std::string messageWords(std::string_view text, GlyphEncoding encoding) {
    // Text of nothing but spaces ends here as an empty string; without this return, substr would
    // be given npos and throw.
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string_view::npos) return "";
    std::string shown;
    appendGlyphText(withoutTrailingBlanks(text.substr(start)), encoding, shown);
    return shown;
}

// These words are values in the output, which scripts may compare, so changing one changes the
// format. "dialog" is also what a value outside the listed cases would give.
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
    // This must come before the JsonLine is made, because its constructor already adds the opening
    // brace to the text.
    if (isScreenOnly(outcome)) return;
    JsonLine json(text);
    json.count("key", key);
    if (point_) {
        // The frequency in force: the point's, until the keys set another.
        const auto* change = std::get_if<SettingChange>(&outcome);
        // The point is updated before its frequency is written, so the line of the change itself
        // carries the new value. With a point at 14 MHz and keys that set 7 MHz, that line and the
        // later ones of the point say 7 MHz.
        if (change && change->setting == SettingChange::Setting::frequency) point_->frequency = change->value;
        json.count("point", point_->number).number("frequencyHz", point_->frequency);
    }
    // OutcomeMembers is told whether the line already has a frequency, the same condition as the
    // block above; the two must agree, or "frequencyHz" would be doubled or lost.
    std::visit(OutcomeMembers(json, *this, point_.has_value()), outcome);
    json.finish();
}

// Keeps the texts of the registers shown last, since the same register tends to recur from one
// outcome to the next. The view returned points into a kept slot and holds only until that slot is
// filled again, so the caller must copy it at once, as writeRegister does.
std::string_view OutcomeJson::registerText(const ImpedanceRegister& r) {
    // The same bits give the same text; -0 and 0 differ in a reactance's sign.
    const auto same = [&r](const ImpedanceRegister& kept) {
        return std::memcmp(&kept.resistance, &r.resistance, sizeof r.resistance) == 0 &&
               std::memcmp(&kept.reactance, &r.reactance, sizeof r.reactance) == 0 && kept.form == r.form;
    };
    // An empty text marks a slot not yet filled, whose value must not count as a match.
    for (ShownRegister& kept : shown_)
        if (!kept.text.empty() && same(kept.value)) return kept.text;
    ShownRegister& fresh = shown_[nextShown_];
    // Slots are reused in turn, so a miss replaces the text made longest ago, even if it was found
    // again since.
    nextShown_ = (nextShown_ + 1) % std::size(shown_);
    const RegisterLine line = registerLine(r);
    fresh.value = r;
    fresh.text.clear();
    // The four parts are joined in the order they stand on the register's line, with no separator
    // added between them.
    for (const std::string* part : {&line.resistance, &line.formSign, &line.jPart, &line.reactance})
        appendGlyphText(*part, encoding_, fresh.text);
    return fresh.text;
}

void appendMatchChoiceJson(const MatchChoice& choice, std::string& text) {
    JsonLine json(text);
    // The key is always 0 here, and "type" tells the line from those of the outcomes.
    json.count("key", 0).text("type", "match");
    json.number("frequencyHz", choice.frequency);
    json.count("solution", choice.solution).text("network", choice.ladder);
    if (choice.series) json.text("series", eSeriesName(*choice.series));
    json.finish();
}

void appendNetworkJson(std::optional<std::size_t> point, double frequency, const ImpedanceRegister& load,
                       const NetworkInFront& network, std::string& text) {
    JsonLine json(text);
    json.count("key", 0);
    // A network that belongs to no point of a band has no "point" member, rather than a null one.
    if (point) json.count("point", *point);
    json.number("frequencyHz", frequency).text("type", "network");
    json.openObject("load");
    json.number("resistanceOhm", load.resistance);
    json.number("reactanceOhm", load.reactance).close();
    writeNetworkInFront(json, network);
    json.finish();
}

void appendBandSummaryJson(const BandSummary& summary, std::string& text) {
    JsonLine json(text);
    json.count("key", 0).text("type", "band summary");
    // With no minimum both members are null, so a summary line has the same members either way.
    if (summary.minimum) {
        json.number("minimumVswr", summary.minimum->vswr);
        json.number("minimumFrequencyHz", summary.minimum->frequency);
    } else {
        json.null("minimumVswr").null("minimumFrequencyHz");
    }
    json.openArray("spans");
    // The spans of all limits go into one flat array, each with the limit it belongs to. A limit
    // with no spans leaves no entry. A span from 14000000 to 14200000 Hz under a limit of 2 gives
    // "vswrAtMost" 2 and a "widthHz" of 200000.
    for (const VswrSpans& limit : summary.spans)
        for (const FrequencySpan& span : limit.spans) {
            json.openElement().number("vswrAtMost", limit.limit);
            json.number("fromHz", span.from);
            json.number("toHz", span.to);
            json.number("widthHz", span.to - span.from).close();
        }
    json.close().finish();
}
