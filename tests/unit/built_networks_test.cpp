// N with parts chosen: the networks as built, their line, and a solution applied by its number.

#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <string>

#include "commands/command_table.h"
#include "core/derived_quantities.h"
#include "core/matching.h"
#include "core/network_parts.h"
#include "outcome/shown_text.h"
#include "record/outcome_json.h"
#include "support/screen_text.h"
#include "support/scripted_calculator.h"

namespace {

const std::string pressEnter = " Press \x11\xD9";
std::string resultLine(const std::string& text) { return text + std::string(71 - text.size(), ' ') + pressEnter; }

// The example antenna's load at 14.175 MHz, against 50 ohms.
constexpr double frequency = 14.175e6;
const ImpedanceRegister antenna{24.063791931922424, 1.5705255029314078, Form::series};

struct PartsBench : ScriptedCalculator {
    explicit PartsBench(const PartsChoice& parts) {
        start();
        state.x = antenna;
        state.settings.frequency = frequency;
        state.parts = parts;
    }
};

std::complex<long double> seriesValue(const ImpedanceRegister& r) { return {r.resistance, r.reactance}; }

TEST(BuiltNetworks, WithoutPartsTheLineIsTheOldOne) {
    PartsBench bench({});
    bench.type("N");
    EXPECT_EQ(rowText(bench.console, 25),
              resultLine(" 1 of 2  series +j  23.412 \xEA  262.866nH  shunt  -j  48.161 \xEA  233.130pF"));
}

// The parts of the series, the VSWR they give, the loss where Q is finite, and the kind where it fits.
TEST(BuiltNetworks, TheLineShowsThePartsTheirVswrAndLoss) {
    const std::pair<PartsChoice, const char*> cases[] = {
        {{ESeries::e12, {}}, " 1 of 2  series 270.000nH  shunt 220.000pF  VSWR  1.07  low-pass"},
        {{ESeries::e12, {150, {}}}, " 1 of 2  series 270.000nH  shunt 220.000pF  VSWR  1.06  loss  0.03dB"},
        {{std::nullopt, {{}, 300}}, " 1 of 2  series 262.866nH  shunt 233.130pF  VSWR  1.00  loss  0.02dB"},
    };
    for (const auto& [parts, line] : cases) {
        PartsBench bench(parts);
        bench.type("N");
        EXPECT_EQ(rowText(bench.console, 25), resultLine(line));
    }
}

// The digit of a solution applies it: X is the input impedance of its network in front of the old X (by
// complex arithmetic here), Y the old X, and the tape says N and the number. W then reads the VSWR that
// N's line told.
TEST(BuiltNetworks, TheNumberOfASolutionAppliesIt) {
    struct Case {
        PartsChoice parts;
        const char* keys;
        std::complex<long double> series;  // the series element's impedance
        std::complex<long double> shunt;
        const char* vswr;
    };
    const long double w = 2 * std::acos(-1.0L) * frequency;
    const Case cases[] = {
        // The first solution's ideal values, lossless: Z0 comes back.
        {{}, "N1", {0, w * 2.628660149054246e-07L}, {0, -1 / (w * 2.331300563347381e-10L)}, "For Z0= 50\xEA: VSWR =  1.00"},
        // From the first solution's screen, the second solution's rounded parts, the inductor of Q 150.
        {{ESeries::e12, {150, {}}}, "N2", {0, -1 / (w * 390e-12L)},
         {w * 560e-9L / 150, w * 560e-9L}, "For Z0= 50\xEA: VSWR =  1.09"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        PartsBench bench(c.parts);
        bench.type(c.keys);
        EXPECT_EQ(bench.session.waiting(), Waiting::commandKey);
        EXPECT_EQ(rowText(bench.console, 20, 20, 21), std::string(c.keys));
        EXPECT_EQ(bench.state.y.resistance, antenna.resistance);
        EXPECT_EQ(bench.state.y.reactance, antenna.reactance);
        const auto load = seriesValue(antenna);
        const auto afterFirst = load + c.series;
        const auto expected = afterFirst * c.shunt / (afterFirst + c.shunt);
        ASSERT_EQ(bench.state.x.form, Form::series);
        EXPECT_NEAR(bench.state.x.resistance, static_cast<double>(expected.real()), 1e-9);
        EXPECT_NEAR(bench.state.x.reactance, static_cast<double>(expected.imag()), 1e-9);
        bench.type("W");
        EXPECT_EQ(rowText(bench.console, 25).substr(0, std::string(c.vswr).size()), c.vswr);
    }
}

// A digit that is no solution's number goes on to the next solution, as any other key does.
TEST(BuiltNetworks, ADigitOfNoSolutionGoesOn) {
    PartsBench bench({});
    bench.type("N3");
    EXPECT_EQ(rowText(bench.console, 25).substr(0, 8), " 2 of 2 ");
    bench.type("0");
    EXPECT_EQ(bench.session.waiting(), Waiting::commandKey);
    EXPECT_EQ(bench.state.x.resistance, antenna.resistance) << "X as it was";
}

// JSON keeps the ideal network beside the rounded one, each with its elements, input impedance, VSWR,
// return loss and power lost, and says what each solution is.
TEST(BuiltNetworks, JsonHasTheIdealAndTheRoundedNetwork) {
    PartsBench bench({ESeries::e12, {150, {}}});
    std::string text;
    OutcomeJson json(GlyphEncoding::asciiStandIns);
    bench.type("N");
    // The readout as the command gave it, written again here.
    CalculatorState state = bench.state;
    const Reply reply = showMatchingNetworks(state);
    const auto& readout = std::get<MatchingReadout>(std::get<CommandResult>(reply).shown.at(0));
    json.append(readout, 1, text);
    for (const char* member :
         {R"("kind":"low-pass","passesDc":true,"loadedQ":)", R"("kind":"high-pass","passesDc":false,)",
          R"("ideal":{"elements":[{"place":"series","component":"L","inductanceH":2.628)",
          R"("rounded":{"elements":[{"place":"series","component":"L","inductanceH":2.7e-07,"q":150},)"
          R"({"place":"shunt","component":"C","capacitanceF":2.2e-10}],"input":{"resistanceOhm":)",
          R"("series":"E12"})"})
        EXPECT_NE(text.find(member), std::string::npos) << member << "\n" << text;
    const MatchingReadout::Built& first = readout.built.at(0);
    ASSERT_TRUE(first.rounded && first.rounded->match && first.ideal.match);
    EXPECT_GT(first.rounded->match->vswr.computed, first.ideal.match->vswr.computed);
    EXPECT_GT(*first.ideal.response.powerLossDb, 0);
}

}  // namespace
