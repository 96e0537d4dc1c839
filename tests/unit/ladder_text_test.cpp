/*
 * Checks that the text form of a ladder network and the LadderNetwork itself convert both ways,
 * and that malformed text is refused. parseLadder returns a variant, a network on success or a
 * reason as a string, so each test asserts which one it holds before taking it out. ladderText
 * makes the text that the round trip feeds back to parseLadder. Networks are compared exactly,
 * with no tolerance.
 */
#include "entry/ladder_text.h"

#include <gtest/gtest.h>

namespace {

using Place = NetworkElement::Place;


TEST(LadderText, ReadsEachElementWithItsPrefixUnitAndQ) {
    const auto read = parseLadder("series:L:262.866n,shunt:C:233.13pF:Q400,series:R:1.5k,shunt:L:1uH:Q1.5k");
    ASSERT_TRUE(std::holds_alternative<LadderNetwork>(read)) << std::get<std::string>(read);
    // Written as number times scale because the comparison is exact: such a product can differ in
    // its last bit from the literal 262.866e-9. The Q takes a prefix too, so Q1.5k is 1500.
    const LadderNetwork expected{{Place::series, Component::inductor, 262.866 * 1e-9, {}},
                                 {Place::shunt, Component::capacitor, 233.13 * 1e-12, 400},
                                 {Place::series, Component::resistor, 1.5 * 1e3, {}},
                                 {Place::shunt, Component::inductor, 1 * 1e-6, 1.5 * 1e3}};
    EXPECT_EQ(std::get<LadderNetwork>(read), expected);
}

// Every value the program names reads back as the same double, the values of N and of the series alike.
TEST(LadderText, ItsTextReadsBackAsTheSameNetwork) {
    // The values include awkward ones: 999.9999999e-12 would turn into 1e-9 if its digits were
    // rounded, and 1e-15 and 12e9 are very small and very large.
    const LadderNetwork networks[] = {
        {{Place::series, Component::inductor, 2.628660149054246e-07, {}}, {Place::shunt, Component::capacitor, 2.331300563347381e-10, 150}},
        {{Place::shunt, Component::capacitor, 2.2e-10, {}}, {Place::series, Component::inductor, 2.7e-7, 123.456}},
        {{Place::series, Component::resistor, 0.5, {}}, {Place::series, Component::resistor, 47e3, {}}, {Place::shunt, Component::inductor, 1e-15, {}}},
        {{Place::series, Component::capacitor, 999.9999999e-12, {}}, {Place::series, Component::inductor, 12e9, {}}},
    };
    for (const LadderNetwork& network : networks) {
        const std::string text = ladderText(network);
        const auto read = parseLadder(text);
        ASSERT_TRUE(std::holds_alternative<LadderNetwork>(read)) << text;
        EXPECT_EQ(std::get<LadderNetwork>(read), network) << text;
    }
    // Pins the written form, which a round trip alone would not: 2.2e-10 becomes 220p with no unit
    // letter, and an element without a Q gets no Q field.
    EXPECT_EQ(ladderText(networks[1]), "shunt:C:220p,series:L:270n:Q123.456");
}

TEST(LadderText, EveryMalformedElementIsRefusedWithItsReason) {
    // Elements count from 1, so the comma at the end of "series:L:1n," makes an empty element 2. A
    // unit must suit its kind, which is why 1nH is refused for a capacitor, and 1e400 is beyond
    // the range of a double.
    const std::pair<const char*, const char*> cases[] = {
        {"", "no element: PLACE:KIND:VALUE[:QN], separated by commas"},
        {"series:L", "element 1: not PLACE:KIND:VALUE or PLACE:KIND:VALUE:QN"},
        {"series:L:1n:Q5:x", "element 1: not PLACE:KIND:VALUE or PLACE:KIND:VALUE:QN"},
        {"series:L:1n,", "element 2: not PLACE:KIND:VALUE or PLACE:KIND:VALUE:QN"},
        {"across:C:1p", "element 1: the place is series or shunt"},
        {"series:X:1p", "element 1: the kind is L, C or R"},
        {"series:l:1n", "element 1: the kind is L, C or R"},
        {"series:L:0", "element 1: the value is a number above 0 with its prefix letter, as 262.866n"},
        {"series:L:-1n", "element 1: the value is a number above 0 with its prefix letter, as 262.866n"},
        {"series:L:n", "element 1: the value is a number above 0 with its prefix letter, as 262.866n"},
        {"series:L:1.2.3n", "element 1: the value is a number above 0 with its prefix letter, as 262.866n"},
        {"series:C:1nH", "element 1: the value is a number above 0 with its prefix letter, as 262.866n"},
        {"series:L:1e400", "element 1: the value is a number above 0 with its prefix letter, as 262.866n"},
        {"shunt:C:1p:150", "element 1: the Q is Q and a number above 0, as Q150"},
        {"shunt:C:1p:Q0", "element 1: the Q is Q and a number above 0, as Q150"},
        {"series:L:1n,series:R:50:Q10", "element 2: a resistor has no Q"},
    };
    for (const auto& [text, reason] : cases) {
        const auto read = parseLadder(text);
        ASSERT_TRUE(std::holds_alternative<std::string>(read)) << text;
        EXPECT_EQ(std::get<std::string>(read), reason) << text;
    }
}

}  // namespace
