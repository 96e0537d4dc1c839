#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <variant>

#include "band/band.h"

namespace {

// The points are read from the text given, not from what may follow it in memory.
TEST(Sweep, ReadsItsPointsWithinTheTextGiven) {
    const std::string_view larger = "14M:14.35M:5123";
    const auto sweep = parseSweep(larger.substr(0, 12));
    ASSERT_TRUE(std::holds_alternative<SweepRange>(sweep));
    EXPECT_EQ(std::get<SweepRange>(sweep).points, 5u);
    EXPECT_TRUE(std::holds_alternative<std::string>(parseSweep(larger.substr(0, 11))));  // "14M:14.35M:"
}

}  // namespace
