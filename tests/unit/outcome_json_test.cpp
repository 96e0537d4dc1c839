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
        EXPECT_EQ(text, std::string(R"({"key":20,"type":"readout","command":"W","z0Ohm":50,"lines":[{"againstZ0":true,)"
                                    R"("z0Ohm":50,"vswr":2.618033988749895,"returnLossDb":6.989700043360188,"line":"For Z0= 50)") +
                            omega + R"(: VSWR =  2.62  Return loss =  7.0dB"}]})" "\n");
    }
}

// A W line that shows "Can't be done" has no values: both are null, and the line is the refusal as shown.
TEST(OutcomeJson, ARefusedVswrLineHasNullValuesAndItsText) {
    const Outcome readout = VswrReadout{{{true, 75, std::nullopt},
                                         {false, 50, MatchReading{{3, 3}, HeldValue{6.020599913279624, 6.020599913279624}}}}};
    std::string text;
    OutcomeJson(GlyphEncoding::asciiStandIns).append(readout, 7, text);
    EXPECT_EQ(text, R"({"key":7,"type":"readout","command":"W","z0Ohm":75,"lines":[{"againstZ0":true,"z0Ohm":75,)"
                    R"("vswr":null,"returnLossDb":null,"line":" Can't be done "},{"againstZ0":false,"z0Ohm":50,"vswr":3,)"
                    R"("returnLossDb":6.020599913279624,"line":"For Z0=50O: VSWR =  3.00  Return loss =  6.0dB"}]})" "\n");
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
                    R"({"key":1,"type":"readout","command":"W","z0Ohm":50,"lines":[{"againstZ0":true,"z0Ohm":50,)"
                    R"("vswr":20000,"vswrAtCeiling":true,"returnLossDb":140,"returnLossDbAtCeiling":true,"line":"For Z0= 50O: VSWR = 99.99)"
                    R"(  Return loss = 99.9dB"}]})" "\n");
}

// N, G and A with their values as numbers, and each line as the screen shows it; nothing for the outcomes
// that only the screen shows. The inductance is shown in overflow form, two places wider, so the line
// leaves out the reactances to fit left of the press-Enter prompt; JSON still has them.
TEST(OutcomeJson, TheNewReadoutsAndNothingOfTheScreenOnly) {
    const MatchingReadout networks{75, 15.9e6, {{{{NetworkElement::Place::shunt, 100}, {1e-6, 'H'}},
                                                 {{NetworkElement::Place::series, -50}, {3e-10, 'F'}}}}, {}, {}};
    std::string text;
    OutcomeJson json(GlyphEncoding::asciiStandIns);
    json.append(networks, 4, text);
    json.append(ReflectionReadout{50, {0.5, -90, 1.2493873660829995, 0, -0.5}}, 5, text);
    json.append(AdmittanceReadout{{0.02, -0.0}}, 6, text);
    json.append(StatusLine{Settings{}}, 6, text);
    json.append(QuitQuestion{}, 6, text);
    EXPECT_EQ(text, R"({"key":4,"type":"readout","command":"N","frequencyHz":15900000,"z0Ohm":75,"matched":false,)"
                    R"("solutions":[{"elements":[{"place":"shunt","reactanceOhm":100,"component":"L","inductanceH":1e-06},)"
                    R"({"place":"series","reactanceOhm":-50,"component":"C","capacitanceF":3e-10}],)"
                    R"("line":" 1 of 1  shunt   %1000.000nH  series  300.000pF"}]})" "\n"
                    R"({"key":5,"type":"readout","command":"G","z0Ohm":50,"magnitude":0.5,"angleDeg":-90,"real":0,)"
                    R"("imaginary":-0.5,"mismatchLossDb":1.2493873660829995,)"
                    R"("line":" |G| = 0.5000  angle =  -90.00o  mismatch loss =   1.25dB "})" "\n"
                    R"({"key":6,"type":"readout","command":"A","conductanceS":0.02,"susceptanceS":0,)"
                    R"("line":" G =  20.000mS  B =   0.000 S "})" "\n");
}

// Every read-out names the settings it depends on, each field with its unit; X names its component as
// the networks do; a matched load is an N read-out without networks; the settings come with their
// units; the end of a session carries no "command", so that a filter on it finds read-outs alone.
TEST(OutcomeJson, ReadoutsCarryTheirSettingsAndEveryUnitIsNamed) {
    Settings settings;
    settings.frequency = 1e8;
    settings.z0 = 75;
    settings.velocityFactor = 0.66;
    const struct {
        Outcome outcome;
        const char* json;
    } cases[] = {
        {ElementReadout{{1.5e-7, 'H'}, 1e8},
         R"({"key":3,"type":"readout","command":"X","frequencyHz":1e+08,"component":"L","inductanceH":1.5e-07,)"
         R"("line":" 150.000nH"})"},
        {ElementReadout{{2e-12, 'F'}, 1e8},
         R"({"key":3,"type":"readout","command":"X","frequencyHz":1e+08,"component":"C","capacitanceF":2e-12,)"
         R"("line":"   2.000pF"})"},
        {LineLengthReadout{374.75, settings},
         R"({"key":3,"type":"readout","command":"L","frequencyHz":1e+08,"z0Ohm":75,"velocityFactor":0.66,)"
         R"("lengthMm":374.75,"line":" Length = 374.750 mm"})"},
        {MatchingReadout{50, 1e6, {}, {}, {}},
         R"({"key":3,"type":"readout","command":"N","frequencyHz":1e+06,"z0Ohm":50,"matched":true,"solutions":[]})"},
        {SettingChange{SettingChange::Setting::frequency, 1e8},
         R"({"key":3,"type":"setting","setting":"frequency","frequencyHz":1e+08})"},
        {SettingChange{SettingChange::Setting::z0, 75}, R"({"key":3,"type":"setting","setting":"z0","z0Ohm":75})"},
        {SettingChange{SettingChange::Setting::velocityFactor, 0.66},
         R"({"key":3,"type":"setting","setting":"velocityFactor","velocityFactor":0.66})"},
        {TapeBlock{"", {}, {25, -0.0, Form::series}},
         R"({"key":3,"type":"tape","label":"","y":{"form":"empty","resistanceOhm":0,"reactanceOhm":0,)"
         R"("text":"   0.000  *  j   0.000 "},"x":{"form":"series","resistanceOhm":25,"reactanceOhm":0,)"
         R"("text":"  25.000  +  j   0.000 "}})"},
        {SessionEnd{false, Waiting::keyAfterOutcome, 'W'},
         R"({"key":3,"type":"end","quit":false,"waiting":"result","waitingCommand":"W"})"},
    };
    for (const auto& c : cases) {
        std::string text;
        OutcomeJson(GlyphEncoding::asciiStandIns).append(c.outcome, 3, text);
        EXPECT_EQ(text, std::string(c.json) + "\n");
    }
}

// At a point of a band every line names the point and the frequency in force, which a setting of F
// changes; a read-out's own frequency is that one and is not written twice.
TEST(OutcomeJson, APointOfABandNamesTheFrequencyInForceOnce) {
    OutcomeJson json(GlyphEncoding::asciiStandIns);
    json.tagPoint(OutcomeJson::Point{3, 14e6});
    std::string text;
    json.append(ElementReadout{{1e-6, 'H'}, 14e6}, 1, text);
    json.append(SettingChange{SettingChange::Setting::frequency, 7e6}, 4, text);
    json.append(ElementReadout{{2e-6, 'H'}, 7e6}, 5, text);
    json.append(QualityFactorReadout{{2, 2}}, 6, text);
    EXPECT_EQ(text, R"({"key":1,"point":3,"frequencyHz":1.4e+07,"type":"readout","command":"X","component":"L",)"
                    R"("inductanceH":1e-06,"line":" %1000.000nH"})" "\n"
                    R"({"key":4,"point":3,"frequencyHz":7e+06,"type":"setting","setting":"frequency"})" "\n"
                    R"({"key":5,"point":3,"frequencyHz":7e+06,"type":"readout","command":"X","component":"L",)"
                    R"("inductanceH":2e-06,"line":"   2.000uH"})" "\n"
                    R"({"key":6,"point":3,"frequencyHz":7e+06,"type":"readout","command":"Q","q":2,"line":" Q =   2.0 "})" "\n");
}

}  // namespace
