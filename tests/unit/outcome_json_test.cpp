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

}  // namespace
