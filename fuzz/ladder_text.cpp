// Arbitrary bytes as the LADDER of --network through parseLadder. No text may fail it; a text it
// reads gives elements whose values and Qs are finite and above 0, whose text (ladderText) reads back
// as exactly the same network, and whose ladder in front of a load is either worked out to finite
// numbers, a power lost of 0 dB or more, or refused.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>

#include "core/ladder_network.h"
#include "entry/ladder_text.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view text) {
    std::fprintf(stderr, "%s: '%.*s'\n", what, static_cast<int>(text.size()), text.data());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const auto read = parseLadder(text);
    if (std::holds_alternative<std::string>(read)) {
        if (std::get<std::string>(read).empty()) fail("a refusal without its reason", text);
        return 0;
    }
    const LadderNetwork& network = std::get<LadderNetwork>(read);
    if (network.empty()) fail("a network without elements", text);
    for (const LadderElement& element : network) {
        if (!(element.value > 0) || !std::isfinite(element.value)) fail("a value not above 0", text);
        if (element.q && (!(*element.q > 0) || !std::isfinite(*element.q))) fail("a Q not above 0", text);
    }
    const std::string written = ladderText(network);
    const auto again = parseLadder(written);
    if (!std::holds_alternative<LadderNetwork>(again) || std::get<LadderNetwork>(again) != network)
        fail("the network's text does not read back as the network", written);
    for (const double frequency : {0.0, 1.0, 14.2e6, 999.999e9}) {
        const auto response = ladderResponse(network, frequency, 50, -25);
        if (!response) continue;
        if (!std::isfinite(response->resistance) || !std::isfinite(response->reactance))
            fail("an input impedance beyond the double range", text);
        if (response->powerLossDb && !(*response->powerLossDb >= 0)) fail("a power lost below 0 dB", text);
    }
    return 0;
}
