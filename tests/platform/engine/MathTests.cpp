/*
 * Checks that ClampToInt turns any double into an int without overflow: fractions drop toward
 * zero, NaN becomes 0, and values outside the range stop at INT_MIN or INT_MAX.
 */
#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "platform/engine/Math.h"

namespace {

struct ClampCase {
    const char* name;
    double value;
    int expected;
};

class ClampToIntTest : public ::testing::TestWithParam<ClampCase> {};

// Counts stored as floats may hold anything a damaged or edited save holds.
TEST_P(ClampToIntTest, ReadsAnyFloatAsAnInt) { EXPECT_EQ(engine::ClampToInt(GetParam().value), GetParam().expected); }

// 2147483648.0 is INT_MAX + 1, which a double holds exactly, so it tests the first whole number
// that no longer fits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClampToIntTest,
    ::testing::Values(ClampCase{"Whole", 230, 230}, ClampCase{"FractionTruncates", 41.9, 41},
                      ClampCase{"NegativeFraction", -0.5, 0}, ClampCase{"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
                      ClampCase{"HugeFloat", 3.0e38, INT_MAX}, ClampCase{"Infinity", std::numeric_limits<double>::infinity(), INT_MAX},
                      ClampCase{"HugeNegative", -1.0e20, INT_MIN}, ClampCase{"JustPastTheTop", 2147483648.0, INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
