#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

// The charts a run across a band is asked for: --plot smith,vswr:3,rl.

enum class ChartKind { smith, vswr, returnLoss };

struct ChartRequest {
    ChartKind kind;
    // The value at the top of the VSWR chart's scale, or the return loss at the foot of the return-loss
    // chart's, as the user fixed it; none to have it rounded up from the points.
    std::optional<double> scale;
    bool operator==(const ChartRequest&) const = default;
};

// The highest VSWR and return loss a chart's scale may be fixed at.
inline constexpr double highestVswrScale = 100;
inline constexpr double highestReturnLossScale = 100;

// True when every comma-separated item of `text` names a chart (smith, vswr, rl), with or without a
// scale: an argument after --plot that reads so is its list, any other one is not.
bool namesCharts(std::string_view text);

// The charts of a list such as "smith,vswr:3,rl:30", in its order; the reason where an item is no chart or
// its scale is out of range (VSWR above 1 up to 100, return loss above 0 up to 100 dB), or a chart comes twice.
std::variant<std::vector<ChartRequest>, std::string> parseChartList(std::string_view text);
