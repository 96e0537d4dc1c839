#include "core/network_character.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using Place = NetworkElement::Place;

struct CharacterCase {
    const char* name;
    MatchingNetwork network;
    double resistance, reactance;
    PassBand passBand;
    bool passesDc;
    double loadedQ;
};

// Each kind of L-network and one element alone; the loaded Q of a resistive load below Z0 is
// sqrt(Z0 / R - 1) at the node between the elements, and that of a reactance cancelled in series is the
// load's own |X| / R.
TEST(NetworkCharacter, KindDcAndLoadedQ) {
    const CharacterCase cases[] = {
        {"series L, shunt C", {{Place::series, 20}, {Place::shunt, -25}}, 10, 0, PassBand::lowPass, true, 2},
        {"series C, shunt L", {{Place::series, -20}, {Place::shunt, 25}}, 10, 0, PassBand::highPass, false, 2},
        {"shunt C, series L", {{Place::shunt, -125}, {Place::series, 100}}, 250, 0, PassBand::lowPass, true, 2},
        // Not matching networks: the highest Q is at the input, 50 + j150, and at the node, 2.94 - j11.76.
        {"shunt L, series L", {{Place::shunt, 125}, {Place::series, 50}}, 250, 0, PassBand::neither, false, 3},
        {"series C, shunt C", {{Place::series, -20}, {Place::shunt, -25}}, 10, 0, PassBand::neither, false, 4},
        {"series C alone", {{Place::series, -100}}, 50, 100, PassBand::highPass, false, 2},
        {"shunt C alone", {{Place::shunt, -100}}, 50, 0, PassBand::lowPass, true, 0.5},
    };
    for (const CharacterCase& c : cases) {
        SCOPED_TRACE(c.name);
        const NetworkCharacter character = characterOf(c.network, c.resistance, c.reactance);
        EXPECT_EQ(character.passBand, c.passBand);
        EXPECT_EQ(character.passesDc, c.passesDc);
        EXPECT_NEAR(character.loadedQ, c.loadedQ, 1e-12);
    }
    EXPECT_STREQ(passBandName(PassBand::lowPass), "low-pass");
    EXPECT_STREQ(passBandName(PassBand::highPass), "high-pass");
    EXPECT_STREQ(passBandName(PassBand::neither), "neither");
}

}  // namespace
