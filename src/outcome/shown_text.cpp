/*
 * Turns each outcome into the text of its row, with numbers laid out by formatTemplate where the
 * field is fixed and by engineeringText where a unit follows. The lines of N take one of two
 * paths: ideal elements with their reactances, or, when a choice of parts was given, the parts as
 * built; both are kept within the message width. The status line's settings reuse the text of a
 * setting change, and the tape rows are gathered by a small sink that the shared tape layout
 * writes into.
 */
#include "outcome/shown_text.h"

#include <algorithm>
#include <cmath>

#include "console/glyphs.h"
#include "text/blanks.h"
#include "text/fixed_format.h"

namespace {

const std::string quitQuestionText = " Quit?  Press Y to confirm." + std::string(30, ' ') + " To resume... ";

// Row 25 left of the press-Enter prompt, which starts at column 72.
constexpr std::size_t messageWidth = 71;

// An element of a network: its place, its reactance (unless left out) and its component.
std::string elementText(const MatchingReadout::Element& element, bool withReactance) {
    // Both words are padded to seven columns, so that what follows starts at the same place in
    // either case.
    std::string text = element.element.place == NetworkElement::Place::series ? "series " : "shunt  ";
    if (withReactance) {
        // The sign is written here and the number goes in as its magnitude: -50 gives "-j" and
        // then the text of 50. A reactance of 0 takes "+j".
        text += element.element.reactance < 0 ? "-j" : "+j";
        text += engineeringText(std::fabs(element.element.reactance)) + glyph::omega + " ";
    }
    return text + engineeringText(element.component.value) + element.component.unit;
}

// An element as built: its place and its part, "shunt 270.000pF".
std::string builtElementText(const LadderElement& element) {
    std::string text = element.place == NetworkElement::Place::series ? "series " : "shunt ";
    const std::string value = engineeringText(element.value);
    // Drops the blanks that engineeringText puts in front. For a text of blanks alone
    // find_first_not_of gives npos, which substr would answer with an exception; the minimum turns
    // it into the size, and nothing is added.
    text += value.substr(std::min(value.find_first_not_of(' '), value.size()));
    switch (element.component) {
    case Component::inductor: return text + "H";
    case Component::capacitor: return text + "F";
    // A resistor leaves the switch for the omega below, as its unit is a glyph and not a letter.
    case Component::resistor: break;
    }
    return text + glyph::omega;
}

// N's line for a network built of parts: the parts, the VSWR they give, the power lost where the parts
// have losses, and the kind of network where the line has room.
std::string builtSolutionText(const MatchingReadout& readout, std::size_t index, const std::string& head) {
    // The entries of built stand in the order of the solutions, so one index serves both; at()
    // throws when it is out of range.
    const MatchingReadout::Built& built = readout.built.at(index);
    const NetworkInFront& network = built.applied();
    std::string text = head;
    for (const LadderElement& element : network.network) {
        // The text is longer than the head only once an element has been added, so the gap comes
        // between elements and not before the first.
        if (text.size() > head.size()) text += "  ";
        text += builtElementText(element);
    }
    // Without a match the dashes fill the same five columns as the number would.
    text += network.match ? formatTemplate("  VSWR ##.##", {network.match->vswr.shown}) : std::string("  VSWR --.--");
    const PartsChoice& parts = readout.parts;
    // A loss needs a Q for at least one kind of part: parts that are only rounded to a series show
    // none, even if the response holds a figure.
    if ((parts.qs.inductor || parts.qs.capacitor) && network.response.powerLossDb)
        text += formatTemplate("  loss ##.##dB", {*network.response.powerLossDb});
    if (built.character.passBand != PassBand::neither) {
        const std::string kind = std::string("  ") + passBandName(built.character.passBand);
        // The kind is left out whole when it does not fit, so a long line loses this word before
        // the cut below can touch the numbers.
        if (text.size() + kind.size() <= messageWidth) text += kind;
    }
    if (text.size() > messageWidth) text.resize(messageWidth);
    return text;
}

}  // namespace

std::string shownText(const Message& message) {
    // A dialog's message stands as it is; the other kinds get a blank on each side, so their text
    // must come without its own.
    if (message.kind == Message::Kind::inDialog) return message.text;
    return " " + message.text + " ";
}

std::string shownText(const QualityFactorReadout& readout) { return formatTemplate(" Q = ###.# ", {readout.q.shown}); }

std::string shownText(const VswrReadout::Line& line) {
    if (!line.reading) return shownText(Message{Message::Kind::error, std::string(cantBeDone)});
    // Z0 goes through the template; the second line's 50 is written as it stands.
    std::string text = line.againstZ0 ? formatTemplate("For Z0=###", {line.referenceImpedance}) : "For Z0=50";
    text += glyph::omega;
    text += ": " + formatTemplate("VSWR = ##.##", {line.reading->vswr.shown});
    // The field alone goes through the template: its kept layout stays short (see shownText of G).
    if (line.reading->returnLoss) text += "  Return loss = " + formatTemplate("##.#", {line.reading->returnLoss->shown}) + "dB";
    return text;
}

std::string shownText(const ElementReadout& readout) {
    return engineeringText(readout.element.value) + readout.element.unit;
}

std::string shownText(const LineLengthReadout& readout) {
    return " Length =" + engineeringText(readout.millimetres) + "mm";
}

std::string shownText(const MemoryReadout& readout) { return registerLine(readout.value).text(); }

std::string shownText(const SettingChange& change) {
    switch (change.setting) {
    case SettingChange::Setting::frequency: return "F=" + engineeringText(change.value) + "Hz";
    case SettingChange::Setting::z0: return formatTemplate(std::string("Z=####") + glyph::omega, {change.value});
    case SettingChange::Setting::velocityFactor: return formatTemplate("V=#.###", {change.value});
    }
    // Reached only by a value outside the enumeration, as each setting returns above.
    return {};
}

std::string shownText(const MatchingReadout& readout, std::size_t index) {
    std::string head = " ";
    // The index counts from 0 and the screen from 1: index 0 of four solutions gives " 1 of 4  ".
    head += std::to_string(index + 1);
    head += " of ";
    head += std::to_string(readout.solutions.size());
    head += "  ";
    if (readout.parts.anyGiven()) return builtSolutionText(readout, index, head);
    const auto line = [&](bool withReactances) {
        std::string text = head;
        for (const MatchingReadout::Element& element : readout.solutions.at(index)) {
            if (text.size() > head.size()) text += "  ";
            text += elementText(element, withReactances);
        }
        return text;
    };
    // Tried in full first, then without the reactances; the cut to 71 characters comes last, for a
    // line still too long.
    std::string text = line(true);
    if (text.size() > messageWidth) text = line(false);
    if (text.size() > messageWidth) text.resize(messageWidth);
    return text;
}

std::string shownText(const ReflectionReadout& readout) {
    const Reflection& gamma = readout.reflection;
    // The fields alone go through templates, whose layouts are kept: short ones, as the words around them
    // would only make the kept texts longer.
    return std::string(" |") + glyph::gamma + "| = " + formatTemplate("#.####", {gamma.magnitude}) +
           "  angle = " + formatTemplate("+###.##", {gamma.angleDegrees}) + glyph::degree +
           "  mismatch loss = " + formatTemplate("###.##", {gamma.mismatchLossDb}) + "dB ";
}

std::string shownText(const AdmittanceReadout& readout) {
    return " G =" + engineeringText(readout.admittance.conductance) + "S  B =" +
           engineeringText(readout.admittance.susceptance) + "S ";
}

// Goes through the text of an error message, which adds the blank on each side.
std::string shownText(const QuitQuestion&) { return shownText(Message{Message::Kind::error, quitQuestionText}); }

std::array<std::string, 3> settingsTexts(const Settings& settings) {
    using Setting = SettingChange::Setting;
    return {shownText(SettingChange{Setting::frequency, settings.frequency}),
            shownText(SettingChange{Setting::z0, settings.z0}),
            shownText(SettingChange{Setting::velocityFactor, settings.velocityFactor})};
}

std::vector<std::string> shownRows(const TapeBlock& block) {
    struct Rows {
        // The first row starts with the blanks left of the label column, so that the first piece
        // lands in that column; rowEnd opens an empty row for the pieces after it. The flag of a
        // piece is ignored, as only the text counts here.
        std::vector<std::string> rows{std::string(tapeLabelColumn - 1, ' ')};
        void piece(std::string_view text, bool) { rows.back() += text; }
        void rowEnd() { rows.emplace_back(); }
    } sink;
    layTapeBlock(block.label, registerLine(block.y), registerLine(block.x), sink);
    // Shortens each row in place to the length that withoutTrailingBlanks finds.
    for (std::string& row : sink.rows) row.resize(withoutTrailingBlanks(row).size());
    // The move is spelled out because rows is a member of the sink: a return moves by itself only
    // from a whole local variable.
    return std::move(sink.rows);
}
