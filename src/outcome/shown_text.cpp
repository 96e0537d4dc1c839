#include "outcome/shown_text.h"

#include "console/glyphs.h"
#include "text/fixed_format.h"

namespace {

const std::string quitQuestionText = " Quit?  Press Y to confirm." + std::string(30, ' ') + " To resume... ";

}  // namespace

std::string shownText(const Message& message) {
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
    if (line.reading->returnLoss) text += formatTemplate("  Return loss = ##.#dB", {line.reading->returnLoss->shown});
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
    return {};
}

std::string shownText(const QuitQuestion&) { return shownText(Message{Message::Kind::error, quitQuestionText}); }

std::array<std::string, 3> settingsTexts(const Settings& settings) {
    using Setting = SettingChange::Setting;
    return {shownText(SettingChange{Setting::frequency, settings.frequency}),
            shownText(SettingChange{Setting::z0, settings.z0}),
            shownText(SettingChange{Setting::velocityFactor, settings.velocityFactor})};
}

bool frequencyFitsStatusLine(double frequency) {
    return engineeringText(frequency).size() == engineeringText(0).size();
}

std::vector<TapeRow> tapeRows(const TapeBlock& block) {
    return tapeBlockRows(block.label, registerLine(block.y), registerLine(block.x));
}

std::vector<std::string> shownRows(const TapeBlock& block) {
    std::vector<std::string> rows;
    for (const TapeRow& row : tapeRows(block)) rows.push_back(row.text());
    return rows;
}
