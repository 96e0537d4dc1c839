/*
 * Turns the numbers of an outcome into the text the screen shows, with engineeringText for scaled
 * values and formatTemplate for fixed layouts. The memory read-out and both register rows of a
 * tape block are built from registerLine. shownRows lays a block out in strings, the last of which
 * is the row being written, its length giving the cursor's place.
 */
#include "ui/outcome.h"

#include <cmath>

#include "console/glyphs.h"
#include "ui/fixed_format.h"
#include "ui/screen_view.h"

// The sign goes into the j part and only the magnitude is formatted: -25 gives " -j" and the text
// of 25.
RegisterLine registerLine(const ImpedanceRegister& r) {
    return {engineeringText(r.resistance), isSeries(r) ? " +" : isParallel(r) ? " &" : " *",
            r.reactance < 0 ? " -j" : "  j", engineeringText(std::fabs(r.reactance))};
}

std::string shownText(const Message& message) {
    if (message.kind == Message::Kind::inDialog) return message.text;
    return " " + message.text + " ";
}

std::string shownText(const QualityFactorReadout& readout) { return formatTemplate(" Q = ###.# ", {readout.q.shown}); }

std::string shownText(const VswrReadout::Line& line) {
    // Worded as an error message, so it gets the blank on either side.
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

std::vector<std::string> shownRows(const TapeBlock& block) {
    // The next character lands one column past the row's length, hence one blank fewer than the
    // label's column.
    std::vector<std::string> rows{std::string(tapeLabelColumn - 1, ' ')};
    const auto write = [&rows](std::string_view text) {
        for (const char c : text) {
            // Wraps only when another character comes, so a text ending exactly in the last column
            // opens no empty row.
            if (rows.back().size() == screenColumns) rows.emplace_back();
            rows.back() += c;
        }
    };
    // As the console's tabTo: a row already past the column ends first.
    const auto tabTo = [&rows](std::size_t column) {
        // For column 39, a row of 38 characters stays as it is, while one of 39 makes a new row of
        // 38 blanks.
        if (rows.back().size() >= column) rows.emplace_back();
        rows.back().resize(column - 1, ' ');
    };
    write(block.label);
    tabTo(tapeRegisterColumn);
    write("Y  " + registerLine(block.y).text());
    rows.emplace_back();
    tabTo(tapeRegisterColumn);
    write("X  " + registerLine(block.x).text());
    // In a row of blanks nothing is found, and npos + 1 wraps to 0, which empties the row.
    for (std::string& row : rows) row.erase(row.find_last_not_of(' ') + 1);
    return rows;
}
