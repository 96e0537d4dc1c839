/*
 * Checks how VSWR readings over a band become a minimum and, for each limit, the spans of
 * frequency at or below it, and how those become lines of text. The first two tests compare the
 * summary's numbers directly. The last passes summaries on to the line functions, so a wrong edge
 * in the summary also shows up there as wrong text.
 */
#include "core/band_summary.h"
#include "view/band_summary_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// A V of VSWR: 3 at 1 MHz, 1 at 2 MHz, 3 at 3 MHz, crossing 2 half-way and 1.5 a quarter of the way
// from the minimum; given out of order.
TEST(BandSummary, EdgesBetweenPointsByLinearInterpolation) {
    const BandSummary summary = summarizeBand({{3e6, 3}, {1e6, 3}, {2e6, 1}}, {1.5, 2});
    // The minimum is optional, so the test has to stop here before the lines below dereference it.
    ASSERT_TRUE(summary.minimum.has_value());
    EXPECT_EQ(summary.minimum->frequency, 2e6);
    EXPECT_EQ(summary.minimum->vswr, 1);
    ASSERT_EQ(summary.spans.size(), 2u);
    EXPECT_EQ(summary.spans[0].limit, 1.5);
    ASSERT_EQ(summary.spans[0].spans.size(), 1u);
    // Between 1 MHz at 3 and 2 MHz at 1, the VSWR reaches 1.5 after 0.75 of the step, so at 1.75
    // MHz.
    EXPECT_DOUBLE_EQ(summary.spans[0].spans[0].from, 1.75e6);
    EXPECT_DOUBLE_EQ(summary.spans[0].spans[0].to, 2.25e6);
    ASSERT_EQ(summary.spans[1].spans.size(), 1u);
    EXPECT_DOUBLE_EQ(summary.spans[1].spans[0].from, 1.5e6);
    EXPECT_DOUBLE_EQ(summary.spans[1].spans[0].to, 2.5e6);
}

// The spans expected in within2 are for a limit of 2, in rising order of frequency.
struct SpanCase {
    const char* name;
    std::vector<BandVswr> points;
    std::vector<FrequencySpan> within2;
};

TEST(BandSummary, SpansAtTheBandsEndsAroundGapsAndPointsWithoutVswr) {
    const SpanCase cases[] = {
        {"within at both ends", {{10, 1.2}, {20, 1.8}, {30, 1.9}}, {{10, 30}}},
        {"two spans", {{10, 1}, {20, 3}, {30, 1}}, {{10, 15}, {25, 30}}},
        {"a point without a VSWR ends a span there", {{10, 1}, {20, std::nullopt}, {30, 1.5}, {40, 2.5}}, {{10, 10}, {30, 35}}},
        {"exactly at the limit is within", {{10, 2}, {20, 4}}, {{10, 10}}},
        {"nowhere", {{10, 3}, {20, 5}}, {}},
    };
    for (const SpanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const BandSummary summary = summarizeBand(c.points, {2});
        ASSERT_EQ(summary.spans.size(), 1u);
        const auto& spans = summary.spans[0].spans;
        // Equal sizes keep the index below inside both lists.
        ASSERT_EQ(spans.size(), c.within2.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_DOUBLE_EQ(spans[i].from, c.within2[i].from);
            EXPECT_DOUBLE_EQ(spans[i].to, c.within2[i].to);
        }
    }
    EXPECT_FALSE(summarizeBand({{10, std::nullopt}}, {2}).minimum) << "no point with a VSWR, no minimum";
}

// The lines name each frequency in the unit that puts it at 1 or more, from Hz to GHz, the span's width
// in its own; "<=" is the glyph in UTF-8.
TEST(BandSummaryText, EachFrequencyInItsUnitAndTheGlyphInUtf8) {
    struct Case {
        std::vector<BandVswr> points;
        std::vector<std::string> lines;
    };
    // In the GHz case the limit is crossed (2 - 1.9) / (3 - 1.9) of the way through 200 MHz, 18.18
    // MHz above the start.
    const Case cases[] = {
        {{{100, 1.2}, {500, 1.1}},
         {" Minimum VSWR 1.10 at 500.000 Hz", " VSWR <= 2 from 100.000 to 500.000 Hz, 400 Hz"}},
        {{{6.96e6, 2}, {7.36e6, 1.5}},
         {" Minimum VSWR 1.50 at 7.360 MHz", " VSWR <= 2 from 6.960 to 7.360 MHz, 400 kHz"}},
        {{{2.3e9, 1.9}, {2.5e9, 3}},
         {" Minimum VSWR 1.90 at 2.300 GHz", " VSWR <= 2 from 2.300 to 2.318 GHz, 18.18 MHz"}},
        {{{1e3, 5}}, {" Minimum VSWR 5.00 at 1.000 kHz", " VSWR <= 2 at no point of the band"}},
        {{{1e3, std::nullopt}}, {" No point of the band has a VSWR"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bandSummaryLines(summarizeBand(c.points, {2})), c.lines);
        // The span lines are the summary's without its first, so each case needs at least one
        // line; with no VSWR at all, none remain.
        EXPECT_EQ(bandSpanLines(summarizeBand(c.points, {2})),
                  std::vector<std::string>(c.lines.begin() + 1, c.lines.end()));
    }
    EXPECT_EQ(withAtOrBelowGlyph(" VSWR <= 2, VSWR <= 1.5"), " VSWR \u2264 2, VSWR \u2264 1.5");
}

}  // namespace
