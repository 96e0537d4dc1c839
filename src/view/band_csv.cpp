/*
 * Builds the CSV of a run in one string: the header from the traces' prefixes, then rows paired by
 * index, with the frequency taken from the first trace alone. The traces must therefore hold the
 * same frequencies in the same order.
 */
#include "view/band_csv.h"

#include <charconv>
#include <optional>

namespace {

// In the order of the field calls in bandCsv; a change here needs the same one there.
constexpr const char* quantityColumns[] = {"resistanceOhm", "reactanceOhm", "vswr", "returnLossDb", "gammaMagnitude",
                                           "gammaAngleDeg"};

void appendNumber(std::string& row, std::optional<double> value) {
    row += ',';
    // The comma is already written, so a missing value still holds its column.
    if (!value) return;
    char digits[64];
    const double shown = *value == 0 ? 0 : *value;  // no -0
    row.append(digits, std::to_chars(digits, digits + sizeof digits, shown).ptr);
}

std::string columnName(const std::string& prefix, const char* quantity) {
    std::string name = quantity;
    if (prefix.empty()) return name;
    // Relies on a lower-case ASCII first letter: "vswr" after "matched" gives "matchedVswr".
    name[0] = static_cast<char>(name[0] - 'a' + 'A');
    return prefix + name;
}

}  // namespace

std::string bandCsv(const std::vector<ChartTrace>& traces) {
    std::string csv = "frequencyHz";
    for (const ChartTrace& trace : traces)
        for (const char* quantity : quantityColumns) (csv += ',') += columnName(trace.columnPrefix, quantity);
    csv += "\r\n";
    if (traces.empty()) return csv;
    for (std::size_t i = 0; i < traces.front().points.size(); ++i) {
        std::string row;
        appendNumber(row, traces.front().points[i].frequency);
        // appendNumber begins with a comma, which the first field must not have.
        row.erase(0, 1);
        for (const ChartTrace& trace : traces) {
            // A trace shorter than the first gives empty fields, so rows keep their width.
            const ChartPoint* point = i < trace.points.size() ? &trace.points[i] : nullptr;
            const auto field = [&](std::optional<double> ChartPoint::*member) {
                appendNumber(row, point ? point->*member : std::nullopt);
            };
            field(&ChartPoint::resistance);
            field(&ChartPoint::reactance);
            field(&ChartPoint::vswr);
            field(&ChartPoint::returnLoss);
            field(&ChartPoint::gammaMagnitude);
            field(&ChartPoint::gammaAngle);
        }
        csv += row + "\r\n";
    }
    return csv;
}
