#include "core/ladder_network.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>

#include "core/form_conversion.h"
#include "core/register_arithmetic.h"

namespace {

using Complex = std::complex<long double>;
using Place = NetworkElement::Place;

constexpr long double twoPi = 2 * std::numbers::pi_v<long double>;

// The impedance of an element as the test works it out: jwL or 1 / (jwC), and the loss |X| / Q in series.
Complex impedanceHere(const LadderElement& element, double frequency) {
    if (element.component == Component::resistor) return {element.value, 0};
    const long double x = element.component == Component::inductor ? twoPi * frequency * element.value
                                                                    : -1 / (twoPi * frequency * element.value);
    return {element.q ? std::fabs(x) / *element.q : 0, x};
}

// The input impedance by series and parallel combination, from the load outward.
Complex inputHere(const LadderNetwork& network, double frequency, Complex load) {
    Complex z = load;
    for (const LadderElement& element : network) {
        const Complex e = impedanceHere(element, frequency);
        z = element.place == Place::series ? z + e : z * e / (z + e);
    }
    return z;
}

// The power into a network over that into the load, from the two rules for one element: in series, the
// current is shared and the powers are as the resistances, (R + r) / R; in shunt, the voltage is shared
// and the powers are as the conductances, 1 + Re(1/Zs) / Re(1/Z). Element by element, the ratios multiply.
long double lossRatioHere(const LadderNetwork& network, double frequency, Complex load) {
    long double ratio = 1;
    Complex z = load;
    for (const LadderElement& element : network) {
        const Complex e = impedanceHere(element, frequency);
        if (element.place == Place::series) {
            ratio *= (z.real() + e.real()) / z.real();
            z += e;
        } else {
            ratio *= 1 + (1.0L / e).real() / (1.0L / z).real();
            z = z * e / (z + e);
        }
    }
    return ratio;
}

struct LadderCase {
    const char* name;
    LadderNetwork network;
    double frequency;
    double loadResistance, loadReactance;
};

const LadderCase ladderCases[] = {
    {"series L, shunt C, lossless", {{Place::series, Component::inductor, 262.866e-9, {}}, {Place::shunt, Component::capacitor, 233.13e-12, {}}}, 14.175e6, 24.064, 1.571},
    {"series L of Q 150, shunt C of Q 400", {{Place::series, Component::inductor, 262.866e-9, 150}, {Place::shunt, Component::capacitor, 233.13e-12, 400}}, 14.175e6, 24.064, 1.571},
    {"shunt L of Q 50 first, series C of Q 80", {{Place::shunt, Component::inductor, 1e-6, 50}, {Place::series, Component::capacitor, 100e-12, 80}}, 7.1e6, 200, -150},
    {"three elements with a resistor", {{Place::series, Component::resistor, 10, {}}, {Place::shunt, Component::capacitor, 47e-12, 200}, {Place::series, Component::inductor, 2.2e-6, 100}}, 3.6e6, 75, 20},
    {"a shunt resistor across a reactive load", {{Place::shunt, Component::resistor, 1000, {}}}, 1e6, 5, 80},
};

TEST(LadderResponse, InputImpedanceAndLossAgainstTheFormulas) {
    for (const LadderCase& c : ladderCases) {
        SCOPED_TRACE(c.name);
        const auto response = ladderResponse(c.network, c.frequency, c.loadResistance, c.loadReactance);
        ASSERT_TRUE(response.has_value());
        const Complex load{c.loadResistance, c.loadReactance};
        const Complex expected = inputHere(c.network, c.frequency, load);
        EXPECT_NEAR(response->resistance, static_cast<double>(expected.real()), 1e-12 * std::abs(expected));
        EXPECT_NEAR(response->reactance, static_cast<double>(expected.imag()), 1e-12 * std::abs(expected));
        ASSERT_TRUE(response->powerLossDb.has_value());
        const double expectedLoss = static_cast<double>(10 * std::log10(lossRatioHere(c.network, c.frequency, load)));
        EXPECT_NEAR(*response->powerLossDb, expectedLoss, 1e-12 + 1e-10 * expectedLoss);
        EXPECT_GE(*response->powerLossDb, 0);
    }
}

// The input impedance of the lossless ladder is the one the calculator's own + and & give, each element
// typed as a series register of resistance 0 and its reactance.
TEST(LadderResponse, LosslessLadderAgreesWithTheCalculatorsOwnCombinations) {
    const LadderCase& c = ladderCases[0];
    ImpedanceRegister x{c.loadResistance, c.loadReactance, Form::series};
    for (const LadderElement& element : c.network) {
        const ImpedanceRegister typed{0, static_cast<double>(impedanceHere(element, c.frequency).imag()), Form::series};
        x = *(element.place == Place::series ? seriesCombination(x, typed) : parallelCombination(x, typed));
    }
    x = *inSeriesForm(x);
    const auto response = ladderResponse(c.network, c.frequency, c.loadResistance, c.loadReactance);
    ASSERT_TRUE(response.has_value());
    EXPECT_NEAR(response->resistance, x.resistance, 1e-9);
    EXPECT_NEAR(response->reactance, x.reactance, 1e-9);
    EXPECT_EQ(response->powerLossDb, 0.0) << "a lossless network loses exactly nothing";
}

// As Q grows, the lossy answer comes back to the lossless one.
TEST(LadderResponse, AVeryHighQGivesTheLosslessAnswerBack) {
    for (const LadderCase& c : ladderCases) {
        SCOPED_TRACE(c.name);
        LadderNetwork lossless = c.network;
        LadderNetwork nearlyLossless = c.network;
        for (LadderElement& element : lossless) element.q.reset();
        for (LadderElement& element : nearlyLossless)
            if (element.component != Component::resistor) element.q = 1e12;
        const auto ideal = ladderResponse(lossless, c.frequency, c.loadResistance, c.loadReactance);
        const auto high = ladderResponse(nearlyLossless, c.frequency, c.loadResistance, c.loadReactance);
        ASSERT_TRUE(ideal && high);
        EXPECT_NEAR(high->resistance, ideal->resistance, 1e-8 * std::hypot(ideal->resistance, ideal->reactance));
        EXPECT_NEAR(high->reactance, ideal->reactance, 1e-8 * std::hypot(ideal->resistance, ideal->reactance));
        EXPECT_NEAR(*high->powerLossDb, *ideal->powerLossDb, 1e-9);
    }
}

TEST(LadderResponse, WhatCannotBeWorkedOut) {
    const LadderNetwork seriesC{{Place::series, Component::capacitor, 100e-12, {}}};
    const LadderNetwork shuntL{{Place::shunt, Component::inductor, 1e-6, {}}};
    EXPECT_FALSE(ladderResponse(seriesC, 0, 50, 0)) << "a capacitor at 0 Hz";
    EXPECT_FALSE(ladderResponse(shuntL, 0, 50, 0)) << "a shunt inductor shorts the line at 0 Hz";
    const auto noResistance = ladderResponse(seriesC, 1e6, 0, 100);
    ASSERT_TRUE(noResistance.has_value());
    EXPECT_FALSE(noResistance->powerLossDb) << "a load without resistance takes no power";
}

// The Qs given reach the inductors and capacitors without one of their own, and no resistor.
TEST(LadderNetwork, QsGoToTheElementsWithoutTheirOwn) {
    const LadderNetwork network{{Place::series, Component::inductor, 1e-6, {}}, {Place::shunt, Component::capacitor, 1e-10, 500},
                                {Place::series, Component::resistor, 5, {}}, {Place::shunt, Component::capacitor, 1e-10, {}}};
    const LadderNetwork given = withQs(network, {150, 300});
    EXPECT_EQ(given[0].q, 150.0);
    EXPECT_EQ(given[1].q, 500.0);
    EXPECT_EQ(given[2].q, std::nullopt);
    EXPECT_EQ(given[3].q, 300.0);
}

// N's reactances become the inductors and capacitors that have them at the frequency.
TEST(LadderNetwork, MadeFromTheReactancesOfN) {
    const MatchingNetwork matching{{Place::series, 23.4}, {Place::shunt, -48.2}};
    const auto ladder = ladderOf(matching, 14.175e6, {});
    ASSERT_TRUE(ladder.has_value());
    ASSERT_EQ(ladder->size(), 2u);
    EXPECT_EQ((*ladder)[0].component, Component::inductor);
    EXPECT_EQ((*ladder)[1].component, Component::capacitor);
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_NEAR(static_cast<double>(impedanceHere((*ladder)[i], 14.175e6).imag()), matching[i].reactance, 1e-12);
}

}  // namespace
