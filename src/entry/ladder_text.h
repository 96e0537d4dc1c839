#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/ladder_network.h"

// A ladder network as a line of text, the form --network takes and --match names:
// PLACE:KIND:VALUE[:QN] for each element from the load outward, separated by commas, as
// "series:L:262.866n,shunt:C:233.13p:Q150". PLACE is series or shunt; KIND is L, C or R; VALUE is a number
// above 0 with a prefix letter as typed numbers take them (P N U m K M G, either case but m), in henries,
// farads or ohms, its unit letter (H or F) allowed after it; QN, for an inductor or a capacitor, is its Q,
// a number above 0.

// A number above 0 as a VALUE or a Q of the form is written (digits, at most one point, a prefix letter);
// nothing for any other text.
std::optional<double> positiveTypedValue(std::string_view text);

// The network, or the reason the text is none, naming the element.
std::variant<LadderNetwork, std::string> parseLadder(std::string_view text);

// The text of a network that parseLadder reads back as the same values: each value with the prefix
// letter that puts it between 1 and 1000 and the fewest digits that give it back.
std::string ladderText(const LadderNetwork& network);
