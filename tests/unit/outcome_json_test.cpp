#include "ui/outcome_json.h"

#include <gtest/gtest.h>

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
    const Outcome readout = VswrReadout{{{true, 50, MatchReading{2.618033988749895, 6.989700043360188}}}};
    for (const auto& [encoding, omega] :
         {std::pair{GlyphEncoding::utf8, "\xce\xa9"}, std::pair{GlyphEncoding::asciiStandIns, "O"}}) {
        std::string text;
        OutcomeJson(encoding).append(readout, 20, text);
        EXPECT_EQ(text, std::string(R"({"key":20,"type":"readout","command":"W","lines":[{"againstZ0":true,"z0":50,)"
                                    R"("vswr":2.618033988749895,"returnLoss":6.989700043360188,"line":"For Z0= 50)") +
                            omega + R"(: VSWR =  2.62  Return loss =  7.0dB"}]})" "\n");
    }
}

}  // namespace
