#include "core/band_summary.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// A V of VSWR: 3 at 1 MHz, 1 at 2 MHz, 3 at 3 MHz, crossing 2 half-way and 1.5 a quarter of the way
// from the minimum; given out of order.
TEST(BandSummary, EdgesBetweenPointsByLinearInterpolation) {
    const BandSummary summary = summarizeBand({{3e6, 3}, {1e6, 3}, {2e6, 1}}, {1.5, 2});
    ASSERT_TRUE(summary.minimum.has_value());
    EXPECT_EQ(summary.minimum->frequency, 2e6);
    EXPECT_EQ(summary.minimum->vswr, 1);
    ASSERT_EQ(summary.spans.size(), 2u);
    EXPECT_EQ(summary.spans[0].limit, 1.5);
    ASSERT_EQ(summary.spans[0].spans.size(), 1u);
    EXPECT_DOUBLE_EQ(summary.spans[0].spans[0].from, 1.75e6);
    EXPECT_DOUBLE_EQ(summary.spans[0].spans[0].to, 2.25e6);
    ASSERT_EQ(summary.spans[1].spans.size(), 1u);
    EXPECT_DOUBLE_EQ(summary.spans[1].spans[0].from, 1.5e6);
    EXPECT_DOUBLE_EQ(summary.spans[1].spans[0].to, 2.5e6);
}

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
        ASSERT_EQ(spans.size(), c.within2.size());
        for (std::size_t i = 0; i < spans.size(); ++i) {
            EXPECT_DOUBLE_EQ(spans[i].from, c.within2[i].from);
            EXPECT_DOUBLE_EQ(spans[i].to, c.within2[i].to);
        }
    }
    EXPECT_FALSE(summarizeBand({{10, std::nullopt}}, {2}).minimum) << "no point with a VSWR, no minimum";
}

}  // namespace
