#include "core/matching.h"

#include <gtest/gtest.h>
#include <quadmath.h>

#include <cmath>
#include <complex>
#include <iomanip>
#include <numbers>
#include <random>
#include <vector>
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
    const auto oneOhmOff = lNetworks(50, 1, 50);  // R at Z0, not X: a network, not "Already matched"
    ASSERT_TRUE(oneOhmOff.has_value());
    EXPECT_FALSE(oneOhmOff->empty());
}

// A load of R exactly Z0 and a small X: the series element alone that takes X away, once, and the
// network of a shunt and a series element; no element that is only a rounding leftover (found among
// random loads of this kind), and each network gives Z0.
TEST(LNetworks, ALoadAtZ0WithASmallReactanceHasEachNetworkOnce) {
    std::mt19937_64 random(30);
    std::uniform_real_distribution<double> exponent(-5.5, -0.5);
    const double z0s[] = {1, 50, 75, 300, 9999};
    std::vector<std::pair<double, double>> loads = {{50, -0.001}, {50, 0.001}};  // Z0 and X
    for (int i = 0; i < 5000; ++i)
        loads.emplace_back(z0s[i % 5], (i % 2 ? 1 : -1) * std::pow(10.0, exponent(random)) * z0s[i % 5]);
    for (const auto& [z0, x] : loads) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << z0 << " + j" << x << " on " << z0);
        const auto networks = lNetworks(z0, x, z0);
        ASSERT_TRUE(networks.has_value());
        ASSERT_EQ(networks->size(), 2u);
        const MatchingNetwork& single = (*networks)[0].size() == 1 ? (*networks)[0] : (*networks)[1];
        const MatchingNetwork& both = (*networks)[0].size() == 1 ? (*networks)[1] : (*networks)[0];
        ASSERT_EQ(single.size(), 1u);
        EXPECT_EQ(both.size(), 2u);
        EXPECT_EQ(single[0].place, Place::series);
        EXPECT_DOUBLE_EQ(single[0].reactance, -x);
        for (const MatchingNetwork& network : *networks) {
            const Complex seen = seenThrough(network, Complex{z0, x});
            ASSERT_NEAR(static_cast<double>(seen.real()), z0, 1e-9 * z0);
            ASSERT_NEAR(static_cast<double>(seen.imag()), 0, 1e-9 * z0);
        }
    }
}

// Loads too large for their squares in a double (|Z| above about 1.34E154) have their networks wherever
// the elements can be held, and each gives Z0.
TEST(LNetworks, LoadsBeyondTheSquaresOfADoubleHaveTheirNetworks) {
    const std::pair<double, double> loads[] = {{1e155, 0}, {1e300, 1e300}, {1e200, -3e201}, {2e154, 2e154}, {1e308, 0}};
    for (const double z0 : {50.0, 1.0}) {
        for (const auto& [r, x] : loads) {
            SCOPED_TRACE(testing::Message() << r << " + j" << x << " on " << z0);
            const auto networks = lNetworks(r, x, z0);
            ASSERT_TRUE(networks.has_value());
            ASSERT_FALSE(networks->empty());
            for (const MatchingNetwork& network : *networks) {
                const Complex seen = seenThrough(network, Complex{r, x});
                EXPECT_NEAR(static_cast<double>(seen.real()), z0, 1e-9 * z0);
                EXPECT_NEAR(static_cast<double>(seen.imag()), 0, 1e-9 * z0);
            }
        }
    }
}

// G to the last digits where the formulas lose them in doubles or long doubles: the mismatch loss near
// |Gamma| = 1 and the angle at R = Z0 with a small X, each within 1E-12 of a reference worked out here
// in quadruple precision (113 bits) from the same doubles.
TEST(Reflection, ToTheLastDigitsAgainstQuadruplePrecision) {
    const struct {
        double r, x, z0;
    } cases[] = {
        {0.001, 1e6, 1}, {1e-6, 1e4, 50}, {1e-3, -1e5, 75}, {1, 1e6, 50}, {1e7, 1e-3, 50},   // |Gamma| near 1
        {50, 1e-9, 50},  {50, -1e-7, 50}, {75, 0.001, 75},  {1, 1e-12, 1}, {9999, -1e-5, 9999},  // R = Z0, small X
        {20, -35, 50},   {50, 25, 75},    {100, 0, 50},     {49.999, 1e-6, 50},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << std::setprecision(17) << c.r << " + j" << c.x << " on " << c.z0);
        const __float128 r = c.r, x = c.x, z0 = c.z0;
        const __float128 a = (r - z0) * (r - z0) + x * x;
        const __float128 b = (r + z0) * (r + z0) + x * x;
        const double magnitude = static_cast<double>(sqrtq(a / b));
        const double angle = static_cast<double>(atan2q(2 * x * z0, r * r + x * x - z0 * z0) * 180 / (4 * atanq(1)));
        const double loss = static_cast<double>(-10 * log1pq(-a / b) / logq(10));
        const auto reflection = reflectionAgainst(c.r, c.x, c.z0);
        ASSERT_TRUE(reflection.has_value());
        EXPECT_NEAR(reflection->magnitude, magnitude, 1e-12 * magnitude);
        EXPECT_NEAR(reflection->angleDegrees, angle, 1e-12 * std::fabs(angle));
        EXPECT_NEAR(reflection->mismatchLossDb, loss, 1e-12 * loss);
    }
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
        EXPECT_NEAR(reflection->real, static_cast<double>(gamma.real()), 1e-15);
        EXPECT_NEAR(reflection->imaginary, static_cast<double>(gamma.imag()), 1e-15);
    }
    EXPECT_EQ(reflectionAgainst(10, 0, 50)->angleDegrees, 180);
    EXPECT_EQ(reflectionAgainst(10, -0.0, 50)->angleDegrees, 180) << "-0 is no reactance";
    EXPECT_FALSE(std::signbit(reflectionAgainst(50, 0, 50)->mismatchLossDb));
    for (const double x : {0.0, -0.0})  // a perfect match and a real load have parts of 0, never -0
        for (const double r : {50.0, 10.0}) {
            EXPECT_FALSE(std::signbit(reflectionAgainst(r, x, 50)->imaginary)) << r << " " << x;
            EXPECT_FALSE(std::signbit(reflectionAgainst(50, x, 50)->real)) << x;
        }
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
    EXPECT_FALSE(admittanceOf({5, 0, Form::parallel}).has_value()) << "a parallel reactance of 0 is a short";
}

}  // namespace
