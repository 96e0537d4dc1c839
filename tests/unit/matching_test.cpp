#include "core/matching.h"

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <string>

#include "core/derived_quantities.h"
#include "core/form_conversion.h"
#include "core/register_arithmetic.h"

namespace {

using Complex = std::complex<long double>;
using Place = NetworkElement::Place;

// What the source sees through a network: the load with each element applied from it outward, worked
// out here in complex long double.
Complex seenThrough(const MatchingNetwork& network, Complex load) {
    Complex z = load;
    for (const NetworkElement& element : network) {
        const Complex element_z{0, element.reactance};
        z = element.place == Place::series ? z + element_z : 1.0L / (1.0L / z + 1.0L / element_z);
    }
    return z;
}

// The same network applied with the calculator's own + and &, each element typed as a series register of
// resistance 0: the match that W then reads.
double vswrThroughCalculator(const MatchingNetwork& network, const ImpedanceRegister& load, double z0) {
    ImpedanceRegister x = load;
    for (const NetworkElement& element : network) {
        const ImpedanceRegister typed{0, element.reactance, Form::series};
        const auto combined = element.place == Place::series ? seriesCombination(x, typed) : parallelCombination(x, typed);
        EXPECT_TRUE(combined.has_value());
        x = combined.value_or(x);
    }
    if (isParallel(x)) x = *seriesEquivalent(x);
    return matchAgainst(x.resistance, x.reactance, z0)->vswr.computed;
}

struct NetworkCase {
    const char* name;
    double resistance, reactance, z0;
    std::size_t networks;         // how many the two shapes give, told apart by hand
    std::size_t singleElement;    // of them, how many need one element only
};

// Loads above and below Z0, with and without reactance, a large reactance, and a load whose conductance is
// exactly 1 / Z0. Each network, applied by complex arithmetic and by the calculator's own + and &, gives
// Z0; the counts are those of the shapes' conditions: shunt first where G <= 1 / Z0, series first where
// R <= Z0, two roots each, a root of 0 being one network of one element.
TEST(LNetworks, EveryNetworkMatchesTheLoadToZ0) {
    const NetworkCase cases[] = {
        {"below Z0, capacitive", 20, -35, 50, 4, 0},
        {"above Z0, resistive", 100, 0, 50, 2, 0},
        {"below Z0, resistive", 10, 0, 50, 2, 0},
        {"R = Z0 with reactance", 50, 25, 50, 2, 1},
        {"G = 1/Z0", 40, 20, 50, 2, 1},
        {"above Z0, inductive", 200, 300, 50, 2, 0},
        {"large reactance", 5, 5000, 50, 4, 0},
        {"75 ohm system", 30, 40, 75, 4, 0},
    };
    for (const NetworkCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto networks = lNetworks(c.resistance, c.reactance, c.z0);
        ASSERT_TRUE(networks.has_value());
        EXPECT_EQ(networks->size(), c.networks);
        std::size_t single = 0;
        for (const MatchingNetwork& network : *networks) {
            ASSERT_FALSE(network.empty());
            ASSERT_LE(network.size(), 2u);
            if (network.size() == 2) {
                EXPECT_NE(network[0].place, network[1].place) << "an L has one of each";
            }
            single += network.size() == 1;
            const Complex seen = seenThrough(network, Complex{c.resistance, c.reactance});
            EXPECT_NEAR(static_cast<double>(seen.real()), c.z0, 1e-9 * c.z0);
            EXPECT_NEAR(static_cast<double>(seen.imag()), 0, 1e-9 * c.z0);
            EXPECT_NEAR(vswrThroughCalculator(network, {c.resistance, c.reactance, Form::series}, c.z0), 1, 1e-9);
        }
        EXPECT_EQ(single, c.singleElement);
    }
}

// The order is the stated one: shunt next to the load first, the positive root first.
TEST(LNetworks, ComeInTheStatedOrderWithTheValuesOfTheFormulas) {
    const auto networks = lNetworks(20, -35, 50);
    ASSERT_EQ(networks->size(), 4u);
    // Series first: X' = +-sqrt(R Z0 - R^2) = +-sqrt(600); the series element X' + 35, the shunt -R Z0 / X'.
    const long double root = std::sqrt(600.0L);
    EXPECT_EQ((*networks)[0][0].place, Place::shunt);
    EXPECT_EQ((*networks)[1][0].place, Place::shunt);
    EXPECT_GT((*networks)[0][1].reactance, 0);
    EXPECT_LT((*networks)[1][1].reactance, 0);
    EXPECT_EQ((*networks)[2][0].place, Place::series);
    EXPECT_DOUBLE_EQ((*networks)[2][0].reactance, static_cast<double>(root + 35));
    EXPECT_DOUBLE_EQ((*networks)[2][1].reactance, static_cast<double>(-1000 / root));
    EXPECT_DOUBLE_EQ((*networks)[3][0].reactance, static_cast<double>(-root + 35));
    EXPECT_DOUBLE_EQ((*networks)[3][1].reactance, static_cast<double>(1000 / root));
}

TEST(LNetworks, AMatchedLoadNeedsNoneAndSomeLoadsHaveNone) {
    for (const double z0 : {50.0, 75.0}) {
        const auto none = lNetworks(z0, 0, z0);
        ASSERT_TRUE(none.has_value());
        EXPECT_TRUE(none->empty());
    }
    for (const auto& [r, x] : {std::pair{0.0, 50.0}, {0.0, 0.0}, {-10.0, 5.0}})
        EXPECT_FALSE(lNetworks(r, x, 50).has_value()) << r << " " << x;
}

// Gamma, its angle and the mismatch loss against values worked out in complex long double.
TEST(Reflection, AgainstTheComplexFormula) {
    const std::pair<double, double> loads[] = {{20, -35}, {50, 50}, {100, 0}, {10, 0}, {50, 0}, {1, 1000}, {5e3, -2}};
    for (const auto& [r, x] : loads) {
        SCOPED_TRACE(std::to_string(r) + " " + std::to_string(x));
        const Complex gamma = (Complex{r, x} - 50.0L) / (Complex{r, x} + 50.0L);
        const auto reflection = reflectionAgainst(r, x, 50);
        ASSERT_TRUE(reflection.has_value());
        EXPECT_NEAR(reflection->magnitude, static_cast<double>(std::abs(gamma)), 1e-15);
        const long double degrees = gamma == 0.0L ? 0 : std::arg(gamma) * 180 / std::numbers::pi_v<long double>;
        EXPECT_NEAR(reflection->angleDegrees, static_cast<double>(degrees), 1e-12);
        const long double loss = -10 * std::log10(1 - std::norm(gamma));
        EXPECT_NEAR(reflection->mismatchLossDb, static_cast<double>(loss), 1e-12 * (1 + loss));
    }
    EXPECT_EQ(reflectionAgainst(10, 0, 50)->angleDegrees, 180);
    EXPECT_EQ(reflectionAgainst(10, -0.0, 50)->angleDegrees, 180) << "-0 is no reactance";
    EXPECT_FALSE(std::signbit(reflectionAgainst(50, 0, 50)->mismatchLossDb));
    // Refused where W is: everything reflected.
    EXPECT_FALSE(reflectionAgainst(0, 50, 50).has_value());
    EXPECT_FALSE(reflectionAgainst(0, 0, 50).has_value());
}

TEST(Admittance, SeriesByTheFormulaAndParallelExactly) {
    for (const auto& [r, x] : {std::pair{20.0, -35.0}, {50.0, 0.0}, {0.0, 50.0}, {1e-3, 1e6}}) {
        const Complex y = 1.0L / Complex{r, x};
        const auto admittance = admittanceOf({r, x, Form::series});
        ASSERT_TRUE(admittance.has_value());
        EXPECT_DOUBLE_EQ(admittance->conductance, static_cast<double>(y.real())) << r << " " << x;
        EXPECT_DOUBLE_EQ(admittance->susceptance, static_cast<double>(y.imag())) << r << " " << x;
    }
    for (const auto& [r, x] : {std::pair{81.25, -46.42857142857143}, {3.0, 7.0}, {1e12, -1e-9}}) {
        const auto admittance = admittanceOf({r, x, Form::parallel});
        ASSERT_TRUE(admittance.has_value());
        EXPECT_EQ(admittance->conductance, 1 / r);
        EXPECT_EQ(admittance->susceptance, -1 / x);
    }
    EXPECT_FALSE(admittanceOf({0, 0, Form::series}).has_value());
    EXPECT_FALSE(admittanceOf({}).has_value()) << "the empty register";
    EXPECT_FALSE(admittanceOf({0, 5, Form::parallel}).has_value());
}

}  // namespace
