/*
 * Reads a request for a matching network, works that network out from measured loads, and computes
 * what a network does in front of a given load. Loads are brought to series form before any
 * calculation, and each failure comes back as a reason or an empty result, so nothing is printed
 * here.
 */
#include "band/network_run.h"

#include <charconv>
#include <cmath>

#include "core/form_conversion.h"
#include "core/matching.h"
#include "entry/frequency_answer.h"

std::variant<MatchRequest, std::string> parseMatchRequest(std::string_view text) {
    const std::size_t colon = text.find(':');
    // Without a colon, `colon` is npos and substr takes the whole text; the solution then stays at
    // 1.
    auto frequency = frequencyFromText(text.substr(0, colon));
    if (const auto* reason = std::get_if<std::string>(&frequency)) return "FREQ is " + *reason;
    MatchRequest request{std::get<double>(frequency), 1};
    if (colon != std::string_view::npos) {
        const std::string_view k = text.substr(colon + 1);
        const auto [end, error] = std::from_chars(k.data(), k.data() + k.size(), request.solution);
        // Comparing `end` with the end of the text refuses trailing characters, so "7100000:2x"
        // fails although 2 was read.
        if (error != std::errc{} || end != k.data() + k.size() || request.solution < 1 || request.solution > 4)
            return std::string("K is the number of one of N's solutions, 1 to 4");
    }
    return request;
}

std::variant<MatchedNetwork, std::string> matchedNetwork(const std::vector<BandPoint>& loads, const MatchRequest& request,
                                                         double z0, const PartsChoice& parts) {
    // The strict comparison keeps the earlier point on a tie: with loads at 7000000 and 7200000
    // Hz, a request for 7100000 takes the first. Points without a load are passed over.
    const BandPoint* nearest = nullptr;
    for (const BandPoint& point : loads)
        if (point.load && (!nearest || std::fabs(point.frequency - request.frequency) <
                                           std::fabs(nearest->frequency - request.frequency)))
            nearest = &point;
    if (!nearest) return std::string("the load file holds no load to match");
    const double f = nearest->frequency;
    const auto series = inSeriesForm(*nearest->load);
    // A load with no series form and one that lNetworks cannot match both leave `networks` without
    // a value, and so share one message; an empty list means matched already.
    const auto networks = series ? lNetworks(series->resistance, series->reactance, z0) : std::nullopt;
    char hertz[400];
    const auto written = std::to_chars(hertz, hertz + sizeof hertz, f, std::chars_format::fixed);
    const std::string where = "the load at " + std::string(hertz, written.ptr) + " Hz";
    if (!networks) return where + " cannot be matched";
    if (networks->empty()) return where + " is matched already";
    // This must come before the indexing below, where solution 1 is element 0: asking for 3 of 2
    // solutions is refused here.
    if (request.solution > networks->size())
        return where + " has " + std::to_string(networks->size()) + " solutions, not " + std::to_string(request.solution);
    const auto ladder = ladderOf((*networks)[request.solution - 1], f, parts.qs);
    if (!ladder) return where + " needs elements beyond the double range";
    if (!parts.series) return MatchedNetwork{*ladder, f};
    // Rounding starts from the ladder that already carries the Qs, and is given the load and z0 as
    // well.
    const auto rounded = roundedNetwork(*ladder, *parts.series, f, series->resistance, series->reactance, z0);
    if (!rounded) return where + " needs elements with no standard values";
    return MatchedNetwork{*rounded, f};
}

std::optional<NetworkInFront> networkAtPoint(const LadderNetwork& network, double frequency, const ImpedanceRegister& load,
                                             double z0) {
    if (isEmpty(load)) return std::nullopt;
    const auto series = inSeriesForm(load);
    if (!series) return std::nullopt;
    return networkInFront(network, frequency, series->resistance, series->reactance, z0);
}

ImpedanceRegister inputRegister(const NetworkInFront& network) {
    return {network.response.resistance, network.response.reactance, Form::series};
}
