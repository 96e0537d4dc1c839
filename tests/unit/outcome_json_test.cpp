#include "record/outcome_json.h"

#include <gtest/gtest.h>

#include "outcome/shown_text.h"

#include <cmath>
#include <string>

namespace {

// The texts kept for registers shown lately must be those of the registers asked for, also after the
// oldest have made room for new ones.
TEST(OutcomeJson, RegisterTextsAreThoseOfTheTape) {
    OutcomeJson json(GlyphEncoding::asciiStandIns);
    const ImpedanceRegister empty{}, load{50, 25, Form::series}, parallelLoad{75, -100, Form::parallel},
        sameNumbersInParallel{50, 25, Form::parallel}, tiny{1e-13, -2.5e-7, Form::series};
    for (const ImpedanceRegister& r :
         {empty, load, empty, parallelLoad, sameNumbersInParallel, tiny, load, empty, parallelLoad, load})
        EXPECT_EQ(json.registerText(r), registerLine(r).text()) << r.resistance << " " << r.reactance;
}

TEST(OutcomeJson, TextsFollowTheEncoding) {
    const Outcome readout = VswrReadout{{{true, 50, MatchReading{{2.618033988749895, 2.618033988749895}, HeldValue{6.989700043360188, 6.989700043360188}}}}};
    for (const auto& [encoding, omega] :
         {std::pair{GlyphEncoding::utf8, "\xce\xa9"}, std::pair{GlyphEncoding::asciiStandIns, "O"}}) {
        std::string text;
        OutcomeJson(encoding).append(readout, 20, text);
        EXPECT_EQ(text, std::string(R"({"key":20,"type":"readout","command":"W","lines":[{"againstZ0":true,"z0":50,)"
                                    R"("vswr":2.618033988749895,"returnLoss":6.989700043360188,"line":"For Z0= 50)") +
                            omega + R"(: VSWR =  2.62  Return loss =  7.0dB"}]})" "\n");
    }
}

// A W line that shows "Can't be done" has no values: both are null, and the line is the refusal as shown.
TEST(OutcomeJson, ARefusedVswrLineHasNullValuesAndItsText) {
    const Outcome readout = VswrReadout{{{true, 75, std::nullopt},
                                         {false, 50, MatchReading{{3, 3}, HeldValue{6.020599913279624, 6.020599913279624}}}}};
    std::string text;
    OutcomeJson(GlyphEncoding::asciiStandIns).append(readout, 7, text);
    EXPECT_EQ(text, R"({"key":7,"type":"readout","command":"W","lines":[{"againstZ0":true,"z0":75,"vswr":null,)"
                    R"("returnLoss":null,"line":" Can't be done "},{"againstZ0":false,"z0":50,"vswr":3,)"
                    R"("returnLoss":6.020599913279624,"line":"For Z0=50O: VSWR =  3.00  Return loss =  6.0dB"}]})" "\n");
}

// A value the screen shows at its ceiling goes out as computed, and says that the screen holds it.
TEST(OutcomeJson, ValuesAtTheirCeilingAreThoseComputed) {
    const Outcome q = QualityFactorReadout{{999.9000244140625, 100000}};
    const Outcome overflowed = QualityFactorReadout{{999.9000244140625, HUGE_VAL}};
    const Outcome w = VswrReadout{{{true, 50, MatchReading{{99.98999786376953, 20000}, HeldValue{99.9000015258789, 140}}}}};
    std::string text;
    OutcomeJson json(GlyphEncoding::asciiStandIns);
    for (const Outcome* outcome : {&q, &overflowed, &w}) json.append(*outcome, 1, text);
    EXPECT_EQ(text, R"({"key":1,"type":"readout","command":"Q","q":1e+05,"qAtCeiling":true,"line":" Q = 999.9 "})" "\n"
                    R"({"key":1,"type":"readout","command":"Q","q":null,"qAtCeiling":true,"line":" Q = 999.9 "})" "\n"
                    R"({"key":1,"type":"readout","command":"W","lines":[{"againstZ0":true,"z0":50,"vswr":20000,)"
                    R"("vswrAtCeiling":true,"returnLoss":140,"returnLossAtCeiling":true,"line":"For Z0= 50O: VSWR = 99.99)"
                    R"(  Return loss = 99.9dB"}]})" "\n");
}

// N, G and A with their values as numbers, and each line as the screen shows it; nothing for the outcomes
// that only the screen shows. The inductance is shown in overflow form, two places wider, so the line
// leaves out the reactances to fit left of the press-Enter prompt; JSON still has them.
TEST(OutcomeJson, TheNewReadoutsAndNothingOfTheScreenOnly) {
    const MatchingReadout networks{75, {{{{NetworkElement::Place::shunt, 100}, {1e-6, 'H'}},
                                         {{NetworkElement::Place::series, -50}, {3e-10, 'F'}}}}, {}, {}};
    std::string text;
    OutcomeJson json(GlyphEncoding::asciiStandIns);
    json.append(networks, 4, text);
    json.append(ReflectionReadout{50, {0.5, -90, 1.2493873660829995}}, 5, text);
    json.append(AdmittanceReadout{{0.02, -0.01}}, 6, text);
    json.append(StatusLine{Settings{}}, 6, text);
    json.append(QuitQuestion{}, 6, text);
    EXPECT_EQ(text, R"({"key":4,"type":"readout","command":"N","z0":75,"solutions":[{"elements":[{"place":"shunt",)"
                    R"("reactance":100,"component":"L","value":1e-06},{"place":"series","reactance":-50,"component":"C",)"
                    R"("value":3e-10}],"line":" 1 of 1  shunt   %1000.000nH  series  300.000pF"}]})" "\n"
                    R"({"key":5,"type":"readout","command":"G","z0":50,"magnitude":0.5,"angleDegrees":-90,)"
                    R"("mismatchLossDb":1.2493873660829995,"line":" |G| = 0.5000  angle =  -90.00o  mismatch loss =   1.25dB "})" "\n"
                    R"({"key":6,"type":"readout","command":"A","conductance":0.02,"susceptance":-0.01,)"
                    R"("line":" G =  20.000mS  B = -10.000mS "})" "\n");
}

}  // namespace
