#include "ui/outcome.h"

#include <cmath>

#include "console/glyphs.h"
#include "ui/fixed_format.h"

RegisterLine registerLine(const ImpedanceRegister& r) {
    return {engineeringText(r.resistance), isSeries(r) ? " +" : isParallel(r) ? " &" : " *",
            r.reactance < 0 ? " -j" : "  j", engineeringText(std::fabs(r.reactance))};
}

std::string shownText(const Message& message) {
    if (message.kind == Message::Kind::inDialog) return message.text;
    return " " + message.text + " ";
}

std::string shownText(const QualityFactorReadout& readout) { return formatTemplate(" Q = ###.# ", {readout.q}); }

std::string shownText(const VswrReadout::Line& line) {
    if (!line.reading) return shownText(Message{Message::Kind::error, std::string(cantBeDone)});
    // Z0 goes through the template; the second line's 50 is written as it stands.
    std::string text = line.againstZ0 ? formatTemplate("For Z0=###", {line.referenceImpedance}) : "For Z0=50";
    text += glyph::omega;
    text += ": " + formatTemplate("VSWR = ##.##", {line.reading->vswr});
    if (line.reading->returnLoss) text += formatTemplate("  Return loss = ##.#dB", {*line.reading->returnLoss});
    return text;
}

std::string shownText(const ElementReadout& readout) {
    return engineeringText(readout.element.value) + readout.element.unit;
}

std::string shownText(const LineLengthReadout& readout) {
    return " Length =" + engineeringText(readout.millimetres) + "mm";
}

std::string shownText(const MemoryReadout& readout) { return registerLine(readout.value).text(); }
