/*
 * Reads the list of charts in two steps that share the same splitting: namesCharts only asks
 * whether each item names a chart, while parseChartList also checks scales and repeats. So
 * "vswr:abc" counts as a list and then gets an error about its scale. The first fault ends the
 * parsing.
 */
#include "view/chart_request.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

struct NamedKind {
    std::string_view name;
    ChartKind kind;
};
constexpr NamedKind chartNames[] = {{"smith", ChartKind::smith}, {"vswr", ChartKind::vswr}, {"rl", ChartKind::returnLoss}};

// An empty text gives one empty item, and "vswr," a second one that is empty; neither names a
// chart, so both texts are refused.
std::vector<std::string_view> items(std::string_view text) {
    std::vector<std::string_view> found;
    while (true) {
        const std::size_t comma = text.find(',');
        found.push_back(text.substr(0, comma));
        if (comma == std::string_view::npos) return found;
        text.remove_prefix(comma + 1);
    }
}

const NamedKind* kindNamed(std::string_view item) {
    const std::string_view name = item.substr(0, item.find(':'));
    const auto found = std::ranges::find(chartNames, name, &NamedKind::name);
    // Points into the static table, so the result outlives the call.
    return found == std::end(chartNames) ? nullptr : found;
}

}  // namespace

bool namesCharts(std::string_view text) {
    return std::ranges::all_of(items(text), [](std::string_view item) { return kindNamed(item) != nullptr; });
}

std::variant<std::vector<ChartRequest>, std::string> parseChartList(std::string_view text) {
    std::vector<ChartRequest> charts;
    for (const std::string_view item : items(text)) {
        const NamedKind* named = kindNamed(item);
        if (!named) return "a chart is smith, vswr or rl, each with :SCALE or without, apart from smith";
        ChartRequest chart{named->kind, std::nullopt};
        if (const std::size_t colon = item.find(':'); colon != std::string_view::npos) {
            const std::string_view digits = item.substr(colon + 1);
            double scale = 0;
            const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), scale);
            const bool vswr = chart.kind == ChartKind::vswr;
            // Tested before the number, so "smith:3" and "smith:x" get the same answer.
            if (chart.kind == ChartKind::smith) return "the Smith chart takes no scale";
            // The whole rest must be a number: "3dB" stops early and "vswr:" has no digits.
            // from_chars also accepts "inf" and "nan", which isfinite turns away. The lower limits
            // are themselves excluded, because the VSWR scale starts at 1 and the return loss at
            // 0, and an equal end would leave no range.
            if (error != std::errc{} || end != digits.data() + digits.size() || !std::isfinite(scale) ||
                (vswr ? !(scale > 1 && scale <= highestVswrScale) : !(scale > 0 && scale <= highestReturnLossScale)))
                return vswr ? "the VSWR chart's scale is a VSWR above 1 up to 100 (vswr:3)"
                            : "the return-loss chart's scale is a number of dB above 0 up to 100 (rl:30)";
            chart.scale = scale;
        }
        // Compared by kind alone, so "vswr,vswr:3" is a repeat too.
        if (std::ranges::find(charts, chart.kind, &ChartRequest::kind) != charts.end())
            return std::string("a chart is named twice: ") + std::string(named->name);
        charts.push_back(chart);
    }
    return charts;
}
