/*
 * Checks the tables of standard component values, the search for the standard values around a
 * given one, and the rounding of a matching network to them. The tables are compared with
 * written-out lists for E6 to E24 and with a formula for E48 and E96. The rounding test builds on
 * the neighbour search, trying each combination itself and comparing the resulting VSWR. Most
 * comparisons are exact, so results have to be the same doubles as the expected ones, not merely
 * close.
 */
#include "core/e_series.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/network_parts.h"

namespace {

// The series as published, one decade each.
const std::vector<double> e6 = {1.0, 1.5, 2.2, 3.3, 4.7, 6.8};
const std::vector<double> e12 = {1.0, 1.2, 1.5, 1.8, 2.2, 2.7, 3.3, 3.9, 4.7, 5.6, 6.8, 8.2};
const std::vector<double> e24 = {1.0, 1.1, 1.2, 1.3, 1.5, 1.6, 1.8, 2.0, 2.2, 2.4, 2.7, 3.0,
                                 3.3, 3.6, 3.9, 4.3, 4.7, 5.1, 5.6, 6.2, 6.8, 7.5, 8.2, 9.1};

// E48 and E96 follow their rule without exception: 10^(i/n) to three figures.
std::vector<double> byTheRule(int n) {
    std::vector<double> values;
    // For n = 48 and i = 1, 10^(1/48) is about 1.049, which rounds to 105 and gives 1.05. Dividing
    // a whole number last yields the same double as the division in decadeOf.
    for (int i = 0; i < n; ++i) values.push_back(std::round(100 * std::pow(10.0, double(i) / n)) / 100);
    return values;
}

std::vector<double> decadeOf(ESeries series) {
    std::vector<double> values;
    const auto digits = eSeriesDigits(series);
    // Dividing by the first entry scales the decade to start at 1.0, however many figures the
    // table's integers carry.
    for (const int d : digits) values.push_back(d / double(digits.front()));
    return values;
}

TEST(ESeries, TheTablesAreThePublishedSeries) {
    EXPECT_EQ(decadeOf(ESeries::e6), e6);
    EXPECT_EQ(decadeOf(ESeries::e12), e12);
    EXPECT_EQ(decadeOf(ESeries::e24), e24);
    EXPECT_EQ(decadeOf(ESeries::e48), byTheRule(48));
    EXPECT_EQ(decadeOf(ESeries::e96), byTheRule(96));
}

TEST(ESeries, NamesAsTheUserTypesThem) {
    for (const ESeries series : {ESeries::e6, ESeries::e12, ESeries::e24, ESeries::e48, ESeries::e96})
        EXPECT_EQ(eSeriesNamed(eSeriesName(series)), series);
    // A name has to match exactly: lower case, a trailing blank and a number outside the five
    // series are all refused.
    for (const char* name : {"e12", "E13", "E", "", "E12 ", "E192"}) EXPECT_FALSE(eSeriesNamed(name)) << name;
}

struct NeighbourCase {
    double value;
    ESeries series;
    double below, above;
};

// Values between two standard ones in any decade, standard values (to rounding), and the step from
// a decade's last value to the next decade's first.
TEST(ESeries, TheNeighboursBelowAndAbove) {
    // A value that is already standard is its own neighbour on both sides. The one a relative
    // 1e-13 below 270e-9 counts as standard too; without that tolerance the lower neighbour would
    // be 220e-9. In E12, 9.5 lies above the last value 8.2, so the upper neighbour is 10, from the
    // next decade.
    const NeighbourCase cases[] = {
        {250.826e-12, ESeries::e12, 220e-12, 270e-12},
        {262.866e-9, ESeries::e12, 220e-9, 270e-9},
        {233.13e-12, ESeries::e24, 220e-12, 240e-12},
        {4.7e-9, ESeries::e6, 4.7e-9, 4.7e-9},
        {270e-9 * (1 - 1e-13), ESeries::e12, 270e-9, 270e-9},
        {9.5, ESeries::e12, 8.2, 10},
        {0.95e-6, ESeries::e24, 0.91e-6, 1e-6},
        {1e3, ESeries::e96, 1e3, 1e3},
        {97.9, ESeries::e96, 97.6, 100},
        {12.5e3, ESeries::e48, 12.1e3, 12.7e3},
        {1.01, ESeries::e6, 1.0, 1.5},
    };
    for (const NeighbourCase& c : cases) {
        const auto neighbours = standardNeighbours(c.value, c.series);
        ASSERT_TRUE(neighbours.has_value()) << c.value;
        EXPECT_EQ(neighbours->below, c.below) << c.value;
        EXPECT_EQ(neighbours->above, c.above) << c.value;
    }
    // Zero, negative and non-finite values have no decade to search, so there is no result.
    for (const double value : {0.0, -1.0, double(INFINITY), double(NAN)}) EXPECT_FALSE(standardNeighbours(value, ESeries::e12)) << value;
}

// Of the four combinations of an L-network's neighbours, the rounding keeps the one with the lowest VSWR,
// each worked out here by the same ladder.
TEST(ESeries, RoundingKeepsTheCombinationOfLowestVswr) {
    using Place = NetworkElement::Place;
    const double f = 14.175e6, r = 24.064, x = 1.571, z0 = 50;
    const LadderNetwork ideal{{Place::series, Component::inductor, 262.866e-9, 150}, {Place::shunt, Component::capacitor, 233.13e-12, {}}};
    for (const ESeries series : {ESeries::e6, ESeries::e12, ESeries::e24, ESeries::e96}) {
        const auto rounded = roundedNetwork(ideal, series, f, r, x, z0);
        ASSERT_TRUE(rounded.has_value());
        // Both results are dereferenced unchecked, so this is only for networks that have a
        // response and a match.
        const auto vswrOf = [&](const LadderNetwork& network) {
            const auto input = ladderResponse(network, f, r, x);
            return matchAgainst(input->resistance, input->reactance, z0)->vswr.computed;
        };
        const auto l = standardNeighbours(ideal[0].value, series);
        const auto c = standardNeighbours(ideal[1].value, series);
        double best = INFINITY;
        // For E12 the inductor tries 220 and 270 nH and the capacitor 220 and 270 pF.
        for (const double lv : {l->below, l->above})
            for (const double cv : {c->below, c->above}) {
                LadderNetwork candidate = ideal;
                candidate[0].value = lv;
                candidate[1].value = cv;
                best = std::min(best, vswrOf(candidate));
            }
        // The VSWRs are compared, not the parts, so either of two equally good combinations would
        // pass; the checks below tie each value to a neighbour.
        EXPECT_EQ(vswrOf(*rounded), best) << eSeriesName(series);
        EXPECT_TRUE((*rounded)[0].value == l->below || (*rounded)[0].value == l->above);
        EXPECT_TRUE((*rounded)[1].value == c->below || (*rounded)[1].value == c->above);
        EXPECT_EQ((*rounded)[0].q, 150.0) << "the Q stays with its element";
        EXPECT_EQ((*rounded)[1].place, Place::shunt);
    }
}

}  // namespace
